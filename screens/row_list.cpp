#include "row_list.h"

#include <QAccessible>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTimer>

// The list measures one row for all (uniform item sizes), which keeps refilling a long list
// cheap; that row is given the width of the widest line, which the model measures from its
// columns without making every line.
class RowList::WidestRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int widestLine = 0;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const int ownLine = option.fontMetrics.horizontalAdvance(index.data().toString());
        hint.setWidth(hint.width() + std::max(0, widestLine - ownLine));
        return hint;
    }
};

RowList::RowList(ResultListModel::Kind kind, QWidget *parent)
    : QListView(parent)
    , rows(new ResultListModel(kind, this))
    , rowSize(new WidestRowDelegate(this)) {
    setModel(rows);
    setItemDelegate(rowSize);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(rows, &QAbstractItemModel::modelReset, this,
            [this] { rowSize->widestLine = rows->WidestLine(font()); });
}

void RowList::focusInEvent(QFocusEvent *event) {
    QListView::focusInEvent(event);
    viewport()->update();
    // Qt tells of the list itself gaining the focus only after this handler returns, which
    // would override the row; so the row follows once the event has been handled.
    QTimer::singleShot(0, this, &RowList::announceCurrentRow);
}

void RowList::focusOutEvent(QFocusEvent *event) {
    QListView::focusOutEvent(event);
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
    QListView::paintEvent(event);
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
