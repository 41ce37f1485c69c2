// Jet (.mdb) calendars, side by side in one run. The first lookup on a Jet file, the reader
// child's import included, beside mdb-export writing out the same three tables; and later
// lookups on the unchanged Jet file, served from the engine's import, beside the same lookups on
// an SQLite file of the same rows. A 33,000-row SAINT table.

#include "fixture_database.h"
#include "jet_calendar_fixtures.h"
#include "jet_writer.h"
#include "module1.h"
#include "recording_prompts.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <stdexcept>

namespace {

struct Files {
    QTemporaryDir folder;
    QString jet = folder.filePath("calendar.mdb");
    QString sqlite = folder.filePath("calendar.sqlite");
    Files() {
        const CalendarFixture calendar = GeneratedCalendar(33000);
        JetWriter::WriteFile(jet, JetWriter::CalendarDatabase(calendar, JetWriter::Format::Jet4));
        WriteCalendarDatabase(sqlite, calendar);
    }
};

const Files &TheFiles() {
    static const Files files;
    return files;
}

void StartSession(const QString &path) {
    static SilentPrompts prompts;
    UseBuiltJetReader();
    Module1::ResetForTesting();
    Module1::SetUserPrompts(&prompts);
    Module1::DatabasePath = path;
}

void ShowSaintLines() {
    for (int i = 1; i <= Module1::RowCount; ++i) {
        QString line = Module1::SaintLine(i);
        benchmark::DoNotOptimize(line);
    }
}

// A new engine each time, so nothing of an earlier import is kept.
void BM_JetFirstLookup(benchmark::State &state) {
    const QString path = TheFiles().jet;
    for (auto _ : state) {
        StartSession(path);
        Module1::SearchSaintsByDate("6", "1");
        ShowSaintLines();
    }
    Module1::ResetForTesting();
}
BENCHMARK(BM_JetFirstLookup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MdbExportOfTheSameTables(benchmark::State &state) {
    const QString path = TheFiles().jet;
    for (auto _ : state) {
        for (const char *table : {"SAINT", "EASTER", "WEASTER"}) {
            QProcess exporter;
            exporter.start(MDB_EXPORT_PROGRAM, {path, table});
            if (!exporter.waitForFinished(60000) || exporter.exitCode() != 0)
                throw std::runtime_error("mdb-export failed");
            benchmark::DoNotOptimize(exporter.readAllStandardOutput());
        }
    }
}
BENCHMARK(BM_MdbExportOfTheSameTables)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each lookup opens its database anew, as at every keystroke of the name search.
void RunLaterLookups(benchmark::State &state, const QString &path,
                     const std::function<void()> &lookup) {
    StartSession(path);
    lookup();
    for (auto _ : state) {
        lookup();
        ShowSaintLines();
    }
    Module1::ResetForTesting();
}

const std::function<void()> NameLookup = [] { Module1::SearchSaintsByName("Серафим the"); };
const std::function<void()> DateLookup = [] { Module1::SearchSaintsByDate("6", "1"); };

void BM_LaterNameLookup_Jet(benchmark::State &state) {
    RunLaterLookups(state, TheFiles().jet, NameLookup);
}
void BM_LaterNameLookup_Sqlite(benchmark::State &state) {
    RunLaterLookups(state, TheFiles().sqlite, NameLookup);
}
void BM_LaterDateLookup_Jet(benchmark::State &state) {
    RunLaterLookups(state, TheFiles().jet, DateLookup);
}
void BM_LaterDateLookup_Sqlite(benchmark::State &state) {
    RunLaterLookups(state, TheFiles().sqlite, DateLookup);
}
BENCHMARK(BM_LaterNameLookup_Jet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaterNameLookup_Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaterDateLookup_Jet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaterDateLookup_Sqlite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
