#pragma once

#include <QListWidget>
#include <QString>

// How the rows of one kind of lookup are written: the line the list shows, and the words a
// screen reader says for it.
struct RowWording {
    QString (*shown)(int row);
    QString (*spoken)(int row);
};

extern const RowWording SaintRows;
extern const RowWording EasterRows;

// Adds the line of every row of the last lookup (1 to RowCount, read once) to the end of the
// list, in one batch so a long result is added in a single model change, each with its spoken
// words.
void AppendRows(QListWidget &list, const RowWording &wording);

// What every lookup screen does to show a lookup: the list is emptied first, so that a lookup
// that fails or finds nothing leaves it empty, then gets the line of every row found.
template <class Lookup>
void ShowLookupInList(QListWidget &list, Lookup &&lookup, const RowWording &wording) {
    list.clear();
    lookup();
    AppendRows(list, wording);
}
