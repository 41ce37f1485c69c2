#include "row_list.h"

#include <QAccessible>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>

RowList::RowList(QWidget *parent)
    : QListWidget(parent) {}

void RowList::focusInEvent(QFocusEvent *event) {
    QListWidget::focusInEvent(event);
    viewport()->update();
    // Qt tells of the list itself gaining the focus only after this handler returns, which
    // would override the row; so the row follows once the event has been handled.
    QTimer::singleShot(0, this, &RowList::announceCurrentRow);
}

void RowList::focusOutEvent(QFocusEvent *event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void RowList::announceCurrentRow() {
    if (!hasFocus() || !currentIndex().isValid())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentIndex().row());
    QAccessible::updateAccessibility(&focus);
}

void RowList::paintEvent(QPaintEvent *event) {
    QListWidget::paintEvent(event);
    if (!hasFocus())
        return;
    // The frame draws the outer part of the ring; the rest falls on the rows.
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect =
        viewport()->rect().adjusted(-frameWidth(), -frameWidth(), frameWidth(), frameWidth());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
