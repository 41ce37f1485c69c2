#pragma once

#include <QString>

class QListWidget;

// Adds the display line of every row of the last lookup (1 to RowCount, read once) to the end
// of the list, in one batch so a long result is added in a single model change.
void AppendRows(QListWidget &list, QString (*line)(int row));
