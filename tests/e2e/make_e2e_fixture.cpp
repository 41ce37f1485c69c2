// Writes the calendar database that the end-to-end tests hand to the program: a row for today in
// each table, so every screen opens without a no-match message whatever the date.

#include "fixture_database.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
        return 2;
    }
    const QDate today = QDate::currentDate();
    const int day = today.day(), month = today.month(), year = today.year();
    CalendarFixture fixture;
    // The date screen's first opening also looks up today's day in December.
    fixture.saint = {
        {day, month, "Saint of today"}, {day, 12, "Saint of December"}, {1, 1, "Basil the Great"}};
    fixture.easter = {{5, 5, year}};
    fixture.weaster = {{31, 3, year}};
    WriteCalendarDatabase(QString::fromLocal8Bit(argv[1]), fixture);
    return 0;
}
