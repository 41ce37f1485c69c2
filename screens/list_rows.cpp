#include "list_rows.h"

#include "module1.h"

#include <QListWidget>
#include <QStringList>

void AppendRows(QListWidget &list, QString (*line)(int row)) {
    const int count = Module1::RowCount;
    QStringList lines;
    lines.reserve(count);
    for (int row = 1; row <= count; ++row)
        lines.append(line(row));
    list.addItems(lines);
}
