#include "spoken_rows.h"

#include "module1.h"

#include <QLocale>
#include <QStringBuilder>
#include <QStringList>
#include <array>

namespace {

// The program speaks English whatever the locale, as its screens do. The names are made once: a
// long result speaks a date for every row.
const QString &MonthName(int month) {
    static const std::array<QString, 12> names = [] {
        const QLocale english(QLocale::English);
        std::array<QString, 12> made;
        for (int number = 1; number <= 12; ++number)
            made[number - 1] = english.standaloneMonthName(number);
        return made;
    }();
    return names[month - 1];
}

bool HasMonth(int row) {
    const int month = Module1::RowMonth.at(row);
    return month >= 1 && month <= 12;
}

} // namespace

QString SpokenSaintLine(int row) {
    if (!HasMonth(row))
        return Module1::SaintLine(row);
    const QString &text = Module1::RowText.at(row);
    const QString date = QString::number(Module1::RowDay.at(row)) % QLatin1Char(' ') %
                         MonthName(Module1::RowMonth.at(row));
    return text.isEmpty() ? date : date % QLatin1String(": ") % text;
}

QString SpokenEasterLine(int row) {
    if (!HasMonth(row))
        return Module1::EasterLine(row);
    return QString::number(Module1::RowDay.at(row)) % QLatin1Char(' ') %
           MonthName(Module1::RowMonth.at(row)) % QLatin1Char(' ') %
           QString::number(Module1::RowYear.at(row));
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
