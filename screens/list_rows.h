#pragma once

#include <QListWidget>
#include <QString>

// Adds the display line of every row of the last lookup (1 to RowCount, read once) to the end
// of the list, in one batch so a long result is added in a single model change.
void AppendRows(QListWidget &list, QString (*line)(int row));

// What every lookup screen does to show a lookup: the list is emptied first, so that a lookup
// that fails or finds nothing leaves it empty, then gets the line of every row found.
template <class Lookup>
void ShowLookupInList(QListWidget &list, Lookup &&lookup, QString (*line)(int row)) {
    list.clear();
    lookup();
    AppendRows(list, line);
}
