// Writes the calendar database that the end-to-end tests hand to the program: a row for today in
// each table, so every screen opens without a no-match message whatever the date. With --jet it
// is a Jet file, which the program reads through the reader installed with it.

#include "fixture_database.h"
#include "jet_writer.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const bool jet = argc == 3 && QByteArray(argv[1]) == "--jet";
    if (argc != 2 && !jet) {
        std::fprintf(stderr, "usage: %s [--jet] DATABASE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    const QDate today = QDate::currentDate();
    const int day = today.day(), month = today.month(), year = today.year();
    CalendarFixture fixture;
    // The date screen's first opening also looks up today's day in December.
    fixture.saint = {
        {day, month, "Saint of today"}, {day, 12, "Saint of December"}, {1, 1, "Basil the Great"}};
    fixture.easter = {{5, 5, year}};
    fixture.weaster = {{31, 3, year}};
    if (jet)
        JetWriter::WriteFile(path, JetWriter::CalendarDatabase(fixture, JetWriter::Format::Jet4));
    else
        WriteCalendarDatabase(path, fixture);
    return 0;
}
