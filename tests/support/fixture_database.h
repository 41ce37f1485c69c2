#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Small calendar databases written by the tests. A row holds its values in column order
// (Day, Month, sText for SAINT; Day, Month, Year for EASTER and WEASTER); a null QVariant is
// stored as NULL, and any other value is stored with its own type, so tests can write the odd
// values a foreign file may hold.
struct FixtureRow {
    QVariant first, second, third;
};

struct CalendarFixture {
    QList<FixtureRow> saint{}, easter{}, weaster{};
};

// Writes a new SQLite database at path with the three calendar tables and the given rows,
// in order. Throws std::runtime_error if SQLite fails.
void WriteCalendarDatabase(const QString &path, const CalendarFixture &fixture);

// Runs SQL on a database file, creating it if needed; for schemas the calendar never has.
void ExecuteSql(const QString &path, const QString &sql);

// A SAINT table of count rows, spread over the days of the year, with texts that begin
// with a handful of names. For benchmarks and the row-limit tests.
QList<FixtureRow> GeneratedSaintRows(int count);

// GeneratedSaintRows(saintRows) with made-up EASTER and WEASTER rows for 1900 to 2099.
CalendarFixture GeneratedCalendar(int saintRows);
