// Writes the calendar database that the end-to-end tests hand to the program: a saint on every
// day of the year and Pascha and Western Easter this year and next, so every screen opens without
// a no-match message whatever the date, also when midnight, or New Year, passes during the run.
// With --jet it is a Jet file, which the program reads through the reader installed with it.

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
    const int year = QDate::currentDate().year();
    CalendarFixture fixture;
    fixture.saint = {{1, 1, "Basil the Great"}};
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day)
            if (day != 1 || month != 1)
                fixture.saint.push_back({day, month, "Saint of the day"});
    fixture.easter = {{5, 5, year}, {5, 5, year + 1}};
    fixture.weaster = {{31, 3, year}, {31, 3, year + 1}};
    if (jet)
        JetWriter::WriteFile(path, JetWriter::CalendarDatabase(fixture, JetWriter::Format::Jet4));
    else
        WriteCalendarDatabase(path, fixture);
    return 0;
}
