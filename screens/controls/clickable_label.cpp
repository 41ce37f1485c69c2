#include "clickable_label.h"

#include <QMouseEvent>
#include <utility>

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event) {
    endsDoubleClick = event->button() == Qt::LeftButton;
    QLabel::mouseDoubleClickEvent(event);
}

// The release that ends a double click is no second click.
void ClickableLabel::mouseReleaseEvent(QMouseEvent *event) {
    const bool secondOfDouble = std::exchange(endsDoubleClick, false);
    if (event->button() == Qt::LeftButton && !secondOfDouble &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
