// Each lookup end to end (query, loading the rows, one display line per row) beside the floor
// of the same work done with SQLite alone: open the file, prepare, step through the same rows
// and read their columns. The name lookup is also set beside SQLite's own LIKE 'x%', the
// cheapest prefix test SQLite has, which knows neither accents nor non-Latin case. The lines
// alone show what writing them in place saves when a caller makes one for every row.

#include "bundled_editions.h"
#include "fixture_database.h"
#include "module1.h"
#include "recording_prompts.h"
#include "sqlite_statement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Rows of about 55 characters, as long as a typical calendar's, of which a fifth begin with
// "Nich"; Greek and Russian among them, two bytes a letter.
CalendarFixture CalendarOfTypicalRows(int rows) {
    static const char *const names[] = {"Basil", "Gregory", "Nicholas", "Σπυρίδων", "Серафим"};
    CalendarFixture calendar = GeneratedCalendar(0);
    for (int i = 0; i < rows; ++i)
        calendar.saint.append({1 + (i / 12) % 28, 1 + i % 12,
                               QString("%1 the Confessor, bishop of the city of Myra, no. %2")
                                   .arg(QString::fromUtf8(names[i % 5]))
                                   .arg(i)});
    return calendar;
}

// In WAL journal mode the file is read otherwise: under a lock of the program's own, with nothing
// beside it, when no writer has left a log.
enum class Journal { Rollback, Wal };

const QString &CalendarOfRows(int rows, Journal journal = Journal::Rollback) {
    static QTemporaryDir folder;
    static QMap<std::pair<int, Journal>, QString> paths;
    const std::pair<int, Journal> key{rows, journal};
    if (!paths.contains(key)) {
        paths[key] = folder.filePath(
            QString("calendar-%1%2.mdb").arg(rows).arg(journal == Journal::Wal ? "-wal-mode" : ""));
        WriteCalendarDatabase(paths[key], CalendarOfTypicalRows(rows));
        if (journal == Journal::Wal)
            ExecuteSql(paths[key], "PRAGMA journal_mode = WAL");
    }
    return paths[key];
}

// The largest of the bundled calendars, by the size of its file.
const QString &LargestBundledCalendar() {
    static const QString largest = [] {
        QString found;
        for (const BundledCalendars::Edition &edition : BundledCalendars::kEditions) {
            const QString path = QString::fromUtf8(edition.path);
            if (found.isEmpty() || QFileInfo(path).size() > QFileInfo(found).size())
                found = path;
        }
        return found;
    }();
    return largest;
}

// The calendar of the benchmark's rows, or with no rows given the largest bundled calendar.
QString CalendarOf(const benchmark::State &state, Journal journal = Journal::Rollback) {
    return state.range(0) == 0 ? LargestBundledCalendar()
                               : CalendarOfRows(int(state.range(0)), journal);
}

void UseCalendar(const QString &path) {
    static SilentPrompts prompts;
    Module1::SetUserPrompts(&prompts);
    Module1::DatabasePath = path;
}

template <typename Lookup>
void RunLookup(benchmark::State &state, Lookup lookup, bool saints,
               Journal journal = Journal::Rollback) {
    UseCalendar(CalendarOf(state, journal));
    qint64 lines = 0;
    for (auto _ : state) {
        lookup();
        for (int i = 1; i <= Module1::RowCount; ++i) {
            QString line = saints ? Module1::SaintLine(i) : Module1::EasterLine(i);
            benchmark::DoNotOptimize(line);
        }
        lines += Module1::RowCount;
    }
    Module1::CloseQuery();
    state.counters["rows"] = benchmark::Counter(double(lines) / double(state.iterations()));
}

// The floor: the same query and rows through SQLite alone.
void RunFloor(benchmark::State &state, const char *sql) {
    const QByteArray path = QFile::encodeName(CalendarOf(state));
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark database");
        {
            sqlite3_stmt *prepared = nullptr;
            const int outcome = sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr);
            const SqliteStatement statement(prepared);
            if (outcome != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            while (sqlite3_step(statement.get()) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int(statement.get(), 0));
                benchmark::DoNotOptimize(sqlite3_column_int(statement.get(), 1));
                benchmark::DoNotOptimize(sqlite3_column_text(statement.get(), 2));
                ++rows;
            }
        }
        sqlite3_close(db);
    }
    state.counters["rows"] = benchmark::Counter(double(rows) / double(state.iterations()));
}

void Pascha(benchmark::State &state) {
    RunLookup(
        state, [] { Module1::SearchPascha("2000"); }, false);
}
void PaschaFloor(benchmark::State &state) {
    RunFloor(state, "SELECT [Day], [Month],[Year]  From EASTER  WHERE Year=2000 ORDER BY [Year];");
}
void WesternEaster(benchmark::State &state) {
    RunLookup(
        state, [] { Module1::SearchWesternEaster("2000"); }, false);
}
void WesternEasterFloor(benchmark::State &state) {
    RunFloor(state, "SELECT [Day], [Month],[Year]  From WEASTER  WHERE Year=2000 ORDER BY [Year];");
}
void SaintsByDate(benchmark::State &state) {
    RunLookup(
        state, [] { Module1::SearchSaintsByDate("6", "1"); }, true);
}
void SaintsByDateFloor(benchmark::State &state) {
    RunFloor(state, "SELECT [Day], [Month], [sText] From SAINT  WHERE Day=6  AND Month=1  ORDER "
                    "BY [Month], [Day];");
}
void SaintsByName(benchmark::State &state) {
    RunLookup(
        state, [] { Module1::SearchSaintsByName("Nich"); }, true);
}
void SaintsByNameInWalMode(benchmark::State &state) {
    RunLookup(
        state, [] { Module1::SearchSaintsByName("Nich"); }, true, Journal::Wal);
}
void SaintsByNameFloorWithLike(benchmark::State &state) {
    RunFloor(state, "SELECT [Day], [Month], [sText] FROM SAINT WHERE [sText] LIKE 'Nich%' ORDER "
                    "BY [Month], [Day];");
}
void SaintsByNameEverything(benchmark::State &state) {
    RunLookup(
        state, [] { Module1::SearchSaintsByName(""); }, true);
}
void SaintsByNameEverythingFloor(benchmark::State &state) {
    RunFloor(state, "SELECT [Day], [Month], [sText] FROM SAINT WHERE [sText] IS NOT NULL ORDER "
                    "BY [Month], [Day];");
}

// The display lines alone, of every row of the lookup that lists the whole table.
void SaintLinesOfEveryRow(benchmark::State &state) {
    UseCalendar(CalendarOf(state));
    Module1::SearchSaintsByName("");
    Module1::CloseQuery();
    for (auto _ : state)
        for (int i = 1; i <= Module1::RowCount; ++i) {
            QString line = Module1::SaintLine(i);
            benchmark::DoNotOptimize(line);
        }
    state.counters["rows"] = Module1::RowCount;
}

} // namespace

// Rows of the benchmark's own calendars; 0 stands for the largest bundled calendar.
#define CALENDAR_BENCHMARK(name)                                                                   \
    BENCHMARK(name)->Arg(2000)->Arg(32767)->Unit(benchmark::kMicrosecond)
#define BUNDLED_CALENDAR_BENCHMARK(name)                                                           \
    BENCHMARK(name)->Arg(0)->Arg(2000)->Arg(32767)->Unit(benchmark::kMicrosecond)

CALENDAR_BENCHMARK(Pascha);
CALENDAR_BENCHMARK(PaschaFloor);
CALENDAR_BENCHMARK(WesternEaster);
CALENDAR_BENCHMARK(WesternEasterFloor);
BUNDLED_CALENDAR_BENCHMARK(SaintsByDate);
BUNDLED_CALENDAR_BENCHMARK(SaintsByDateFloor);
CALENDAR_BENCHMARK(SaintsByName);
CALENDAR_BENCHMARK(SaintsByNameInWalMode);
CALENDAR_BENCHMARK(SaintsByNameFloorWithLike);
BUNDLED_CALENDAR_BENCHMARK(SaintsByNameEverything);
BUNDLED_CALENDAR_BENCHMARK(SaintsByNameEverythingFloor);
CALENDAR_BENCHMARK(SaintLinesOfEveryRow);

BENCHMARK_MAIN();
