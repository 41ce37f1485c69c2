#pragma once

#include "result_list_model.h"

#include <QListView>

class QStyledItemDelegate;

// The list of a lookup's rows. Every row has the height of one line and the width of the widest
// line of its lookup, so a long line reads in full by scrolling, and its tooltip gives it whole.
// When the keyboard focus enters it, a screen reader hears the current row, not just "list";
// while it has the focus, the focus ring runs round its whole edge, as the rows cover the
// frame's inner part.
class RowList : public QListView {
    Q_OBJECT
public:
    RowList(ResultListModel::Kind kind, QWidget *parent);

    // What every lookup screen does to show a lookup: the list is emptied first, so that a lookup
    // that fails or finds nothing leaves it empty, then it holds every row found.
    template <class Lookup> void ShowLookup(Lookup &&lookup) {
        rows->Clear();
        lookup();
        rows->TakeLastLookup();
    }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void announceCurrentRow();

    ResultListModel *rows;
    class WidestRowDelegate;
    WidestRowDelegate *rowSize;
};
