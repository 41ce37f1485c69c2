// One keystroke on the saint name search screen (the text changes, the lookup runs, the list
// is refilled and drawn) beside the lookup alone, on tables whose every row matches the typed
// letter, so the cost that the list refill adds shows as the gap between the two; and on each
// bundled calendar, the heaviest keystroke there is: emptying the box, which lists every row.

#include "bundled_editions.h"
#include "fixture_database.h"
#include "frm_main.h"
#include "module1.h"
#include "recording_prompts.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Every text begins with "S", so both "S" and "s" match the whole table.
QString CalendarWithRows(int count) {
    static QTemporaryDir folder;
    static std::map<int, QString> written;
    auto &path = written[count];
    if (path.isEmpty()) {
        CalendarFixture fixture;
        for (FixtureRow row : GeneratedSaintRows(count)) {
            row.third = "Saint " + row.third.toString();
            fixture.saint.append(row);
        }
        path = folder.filePath(QStringLiteral("saints-%1.mdb").arg(count));
        WriteCalendarDatabase(path, fixture);
    }
    return path;
}

struct Session {
    RecordingPrompts prompts;
    ScopedPrompts installed{prompts};
    std::unique_ptr<FrmMain> mainScreen;

    explicit Session(const QString &database) {
        Module1::ResetForTesting();
        Module1::SetUserPrompts(&prompts);
        Module1::DatabasePath = database;
        mainScreen = std::make_unique<FrmMain>([] { return QDate(2024, 3, 15); });
    }
    ~Session() {
        mainScreen.reset();
        Module1::ResetForTesting();
    }

    // Opens the name search screen, as Alt+N does.
    QWidget *openNameSearch() const {
        mainScreen->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("Form1"))
                return window;
        return nullptr;
    }
};

void LookupAlone(benchmark::State &state) {
    Session session(CalendarWithRows(int(state.range(0))));
    for (auto _ : state)
        Module1::SearchSaintsByName(QStringLiteral("S"));
    if (Module1::RowCount != state.range(0))
        state.SkipWithError("the lookup did not find every row");
}

void Keystroke(benchmark::State &state) {
    Session session(CalendarWithRows(int(state.range(0))));
    QWidget *form1 = session.openNameSearch();
    auto *text = form1->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *list = form1->findChild<QListWidget *>(QStringLiteral("List1"));
    const QString letters[] = {QStringLiteral("S"), QStringLiteral("s")};
    int keystroke = 0;
    for (auto _ : state) {
        text->setText(letters[keystroke++ % 2]);
        QCoreApplication::processEvents();
    }
    if (list->count() != state.range(0) || !session.prompts.messages.isEmpty())
        state.SkipWithError("the list was not refilled with every row");
}

void KeystrokeListingTheWholeCalendar(benchmark::State &state, const char *database) {
    Session session(QString::fromUtf8(database));
    QWidget *form1 = session.openNameSearch();
    auto *text = form1->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *list = form1->findChild<QListWidget *>(QStringLiteral("List1"));
    for (auto _ : state) {
        state.PauseTiming();
        text->setText(QStringLiteral("\u0001")); // matches nothing: its message is answered
        QCoreApplication::processEvents();
        session.prompts.messages.clear();
        state.ResumeTiming();
        text->clear();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = list->count();
    if (list->count() == 0 || !session.prompts.messages.isEmpty())
        state.SkipWithError("the list was not refilled with the calendar");
}

BENCHMARK(LookupAlone)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(Keystroke)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (const auto &edition : BundledCalendars::kEditions)
        benchmark::RegisterBenchmark(
            ("KeystrokeListingTheWholeCalendar/" + std::string(edition.language) +
             (edition.calendar == BundledCalendars::Calendar::New ? "_NewCalendar"
                                                                  : "_OldCalendar"))
                .c_str(),
            KeystrokeListingTheWholeCalendar, edition.path)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
