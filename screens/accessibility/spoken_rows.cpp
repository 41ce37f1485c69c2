/*
 * Words lookup rows for speech, with the month as a name. The first two functions work on one row
 * given as arguments; the other three read the result held in Module1, whose rows count from 1, so
 * they speak of whichever lookup filled it last. A month outside 1 to 12 falls back to Module1's
 * own line.
 */
#include "spoken_rows.h"

#include "module1.h"

#include <QLocale>
#include <QStringBuilder>
#include <QStringList>
#include <array>

namespace {

// The program speaks English whatever the locale, as its screens do. The names are made once: a
// screen reader reading through a long result speaks a date for every row.
const QString &MonthName(int month) {
    static const std::array<QString, 12> names = [] {
        const QLocale english(QLocale::English);
        std::array<QString, 12> made;
        for (int number = 1; number <= 12; ++number)
            made[number - 1] = english.standaloneMonthName(number);
        return made;
    }();
    // The month must be 1 to 12, which callers check with IsMonth: 0 would read before the array.
    return names[month - 1];
}

bool IsMonth(qint16 month) {
    return month >= 1 && month <= 12;
}

} // namespace

QString SpokenSaintLine(qint16 day, qint16 month, QStringView text) {
    if (!IsMonth(month))
        return Module1::SaintLine(day, month, text);
    const QString date = QString::number(day) % QLatin1Char(' ') % MonthName(month);
    return text.isEmpty() ? date : date % QLatin1String(": ") % text;
}

QString SpokenEasterLine(qint16 day, qint16 month, qint16 year) {
    if (!IsMonth(month))
        return Module1::EasterLine(day, month, year);
    return QString::number(day) % QLatin1Char(' ') % MonthName(month) % QLatin1Char(' ') %
           QString::number(year);
}

QString SpokenMatchCount() {
    if (Module1::RowCount == 0)
        return {};
    return QStringLiteral("%1 found").arg(Module1::RowCount);
}

QString SpokenCountAndFirst() {
    if (Module1::RowCount == 0)
        return {};
    // Row 1 is read only once RowCount is known not to be zero.
    return SpokenMatchCount() + QStringLiteral(". ") +
           SpokenSaintLine(Module1::RowDay.at(1), Module1::RowMonth.at(1), Module1::RowText.at(1));
}

QString SpokenEasterDates() {
    QStringList dates;
    // With no rows the loop does not run and the joined text is empty; several dates are parted by
    // semicolons, in row order.
    for (int row = 1; row <= Module1::RowCount; ++row)
        dates << SpokenEasterLine(Module1::RowDay.at(row), Module1::RowMonth.at(row),
                                  Module1::RowYear.at(row));
    return dates.join(QStringLiteral("; "));
}
