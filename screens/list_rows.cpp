#include "list_rows.h"

#include "module1.h"
#include "spoken_rows.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

const RowWording SaintRows{&Module1::SaintLine, &SpokenSaintLine};
const RowWording EasterRows{&Module1::EasterLine, &SpokenEasterLine};

void AppendRows(QListWidget &list, const RowWording &wording) {
    const int count = Module1::RowCount;
    QStringList lines;
    lines.reserve(count);
    for (int row = 1; row <= count; ++row)
        lines.append(wording.shown(row));
    const int first = list.count();
    list.addItems(lines);
    // The spoken words are never drawn, so no view needs to hear of them; a change signal for
    // every row would make a long result slow to add.
    const QSignalBlocker quiet(list.model());
    for (int row = 1; row <= count; ++row)
        list.item(first + row - 1)->setData(Qt::AccessibleTextRole, wording.spoken(row));
}
