#pragma once

#include <QString>

class QListWidget;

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
