#include "spoken_rows.h"

#include "module1.h"

#include <QLocale>
#include <QStringList>

namespace {

// The program speaks English whatever the locale, as its screens do.
QString DayAndMonth(int row) {
    const int month = Module1::RowMonth.value(row);
    if (month < 1 || month > 12)
        return {};
    static const QLocale english(QLocale::English);
    return QString::number(Module1::RowDay.value(row)) + ' ' + english.standaloneMonthName(month);
}

} // namespace

QString SpokenSaintLine(int row) {
    const QString date = DayAndMonth(row);
    if (date.isEmpty())
        return Module1::SaintLine(row);
    const QString text = Module1::RowText.value(row);
    return text.isEmpty() ? date : date + QStringLiteral(": ") + text;
}

QString SpokenEasterLine(int row) {
    const QString date = DayAndMonth(row);
    if (date.isEmpty())
        return Module1::EasterLine(row);
    return date + ' ' + QString::number(Module1::RowYear.value(row));
}

QString SpokenMatchCount() {
    if (Module1::RowCount == 0)
        return {};
    return QStringLiteral("%1 found").arg(Module1::RowCount);
}

QString SpokenCountAndFirst() {
    if (Module1::RowCount == 0)
        return {};
    return SpokenMatchCount() + QStringLiteral(". ") + SpokenSaintLine(1);
}

QString SpokenEasterDates() {
    QStringList dates;
    for (int row = 1; row <= Module1::RowCount; ++row)
        dates << SpokenEasterLine(row);
    return dates.join(QStringLiteral("; "));
}
