#include "control_look.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

void SetLabelLook(QLabel *label, Border border, Qt::Alignment alignment) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setFrameStyle(border == Border::Single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label->setAlignment(alignment);
    // A bordered label would otherwise push its text half a letter away from the aligned edges,
    // which drops a one-line title below its label's bottom edge.
    label->setIndent(0);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
}

void SetBarLook(QScrollBar *bar, int minimum, int maximum, int value) {
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::StrongFocus);
}
