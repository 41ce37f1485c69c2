/*
 * Starts the widget explicitly hidden, so that showing its parent window does not show it too.
 */
#include "spoken_notice.h"

SpokenNotice::SpokenNotice(QWidget *window)
    : QWidget(window) {
    setObjectName(QStringLiteral("SpokenNotice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}
