#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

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

// Writes a calendar in WAL mode as a writer leaves it when it stops without closing: the EASTER
// rows inFile are in the file itself, the rows logged only in its "-wal", and the "-wal" and
// "-shm" lie beside it.
void WriteCalendarWithLoggedChanges(const QString &path, const QList<FixtureRow> &inFile,
                                    const QList<FixtureRow> &logged);

// Writes a calendar as a writer leaves it when it stops in the middle of a change: its EASTER
// rows have been deleted in the file, and the rollback journal beside it holds them.
void WriteCalendarWithInterruptedChange(const QString &path, const QList<FixtureRow> &easter);

// Holds an exclusive lock on a database, as a writer in the middle of a change does, until the
// given time has passed or the object goes.
class HeldLock {
public:
    HeldLock(const QString &path, std::chrono::milliseconds duration);
    ~HeldLock();
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    sqlite3 *connection = nullptr;
    std::mutex mutex;
    std::condition_variable ended;
    bool ending = false;
    std::thread releaser;
};

// Runs SQL on a database file, creating it if needed; for schemas the calendar never has.
void ExecuteSql(const QString &path, const QString &sql);

// A SAINT table of count rows, spread over the days of the year, with texts that begin
// with a handful of names. For benchmarks and the row-limit tests.
QList<FixtureRow> GeneratedSaintRows(int count);

// GeneratedSaintRows(saintRows) with made-up EASTER and WEASTER rows for 1900 to 2099.
CalendarFixture GeneratedCalendar(int saintRows);
