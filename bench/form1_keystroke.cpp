// One keystroke on the saint name search screen, from the changed text through the lookup to the
// painted list, beside the same keystroke on a plain list view over a string list model filled
// with the same lines from the same lookup: on tables whose every row matches the typed letter,
// and on each bundled calendar with the heaviest keystroke there is, emptying the box, which
// lists every row. The lookup alone shows what the list adds.

#include "bundled_editions.h"
#include "fixture_database.h"
#include "frm_main.h"
#include "module1.h"
#include "recording_prompts.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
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

// The typed text and the list of one kind of screen.
struct Typing {
    QLineEdit *text;
    QListView *list;
};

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
    Typing openNameSearch() const {
        mainScreen->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("Form1"))
                return {window->findChild<QLineEdit *>(QStringLiteral("Text1")),
                        window->findChild<QListView *>(QStringLiteral("List1"))};
        return {};
    }
};

// The same keystroke on a window with a box and a plain list view of List1's place and font,
// whose string list model gets every line of the same lookup.
class PlainListWindow {
public:
    explicit PlainListWindow(const QListView &like) {
        text = new QLineEdit(&window);
        list = new QListView(&window);
        list->setModel(&lines);
        list->setFont(like.font());
        list->setGeometry(like.geometry());
        window.resize(like.window()->size());
        QObject::connect(text, &QLineEdit::textChanged, &window, [this](const QString &typed) {
            lines.setStringList({});
            Module1::SearchSaintsByName(typed);
            QStringList found;
            found.reserve(Module1::RowCount);
            for (int row = 1; row <= Module1::RowCount; ++row)
                found << Module1::SaintLine(row);
            lines.setStringList(found);
        });
        window.show();
    }

    Typing typing() const { return {text, list}; }

private:
    QWidget window;
    QStringListModel lines;
    QLineEdit *text;
    QListView *list;
};

void PaintNow(const Typing &screen) {
    QCoreApplication::processEvents();
    screen.list->viewport()->repaint();
}

void LookupAlone(benchmark::State &state) {
    Session session(CalendarWithRows(int(state.range(0))));
    for (auto _ : state)
        Module1::SearchSaintsByName(QStringLiteral("S"));
    if (Module1::RowCount != state.range(0))
        state.SkipWithError("the lookup did not find every row");
}

// Keystrokes after the first one on the screen, which FirstKeystroke times.
void TypeLetters(benchmark::State &state, const Session &session, const Typing &screen) {
    const QString letters[] = {QStringLiteral("S"), QStringLiteral("s")};
    int keystroke = 0;
    screen.text->setText(letters[keystroke++ % 2]);
    PaintNow(screen);
    for (auto _ : state) {
        screen.text->setText(letters[keystroke++ % 2]);
        PaintNow(screen);
    }
    if (screen.list->model()->rowCount() != state.range(0) || !session.prompts.messages.isEmpty())
        state.SkipWithError("the list was not refilled with every row");
}

// Emptying the box again, after the first time, which FirstKeystrokeListingTheWholeCalendar times.
void EmptyTheBox(benchmark::State &state, Session &session, const Typing &screen) {
    const auto typeNothingFound = [&] {
        screen.text->setText(QStringLiteral("\u0001")); // matches nothing: its message is answered
        PaintNow(screen);
        session.prompts.messages.clear();
    };
    typeNothingFound();
    screen.text->clear();
    PaintNow(screen);
    for (auto _ : state) {
        state.PauseTiming();
        typeNothingFound();
        state.ResumeTiming();
        screen.text->clear();
        PaintNow(screen);
    }
    state.counters["rows"] = screen.list->model()->rowCount();
    if (screen.list->model()->rowCount() == 0 || !session.prompts.messages.isEmpty())
        state.SkipWithError("the list was not refilled with the calendar");
}

void Keystroke(benchmark::State &state) {
    Session session(CalendarWithRows(int(state.range(0))));
    TypeLetters(state, session, session.openNameSearch());
}

// The first keystroke on a screen just opened, which has measured none of the rows it lists.
void FirstKeystroke(benchmark::State &state) {
    const QString database = CalendarWithRows(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(database);
        const Typing screen = session->openNameSearch();
        PaintNow(screen);
        state.ResumeTiming();
        screen.text->setText(QStringLiteral("S"));
        PaintNow(screen);
        state.PauseTiming();
        if (screen.list->model()->rowCount() != state.range(0) ||
            !session->prompts.messages.isEmpty())
            state.SkipWithError("the list was not filled with every row");
        session.reset();
        state.ResumeTiming();
    }
}

void FirstKeystrokeListingTheWholeCalendar(benchmark::State &state, const char *database) {
    // Typing a letter and taking it back lists every row; the letter's lookup is not timed.
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(QString::fromUtf8(database));
        const Typing screen = session->openNameSearch();
        screen.text->setText(QStringLiteral("\u0001"));
        PaintNow(screen);
        session->prompts.messages.clear();
        state.ResumeTiming();
        screen.text->clear();
        PaintNow(screen);
        state.PauseTiming();
        state.counters["rows"] = screen.list->model()->rowCount();
        if (screen.list->model()->rowCount() == 0 || !session->prompts.messages.isEmpty())
            state.SkipWithError("the list was not filled with the calendar");
        session.reset();
        state.ResumeTiming();
    }
}

void KeystrokeOnAPlainList(benchmark::State &state) {
    Session session(CalendarWithRows(int(state.range(0))));
    const PlainListWindow plain(*session.openNameSearch().list);
    TypeLetters(state, session, plain.typing());
}

void KeystrokeListingTheWholeCalendar(benchmark::State &state, const char *database) {
    Session session(QString::fromUtf8(database));
    EmptyTheBox(state, session, session.openNameSearch());
}

void KeystrokeListingTheWholeCalendarOnAPlainList(benchmark::State &state, const char *database) {
    Session session(QString::fromUtf8(database));
    const PlainListWindow plain(*session.openNameSearch().list);
    EmptyTheBox(state, session, plain.typing());
}

BENCHMARK(LookupAlone)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(Keystroke)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstKeystroke)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeOnAPlainList)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (const auto &edition : BundledCalendars::kEditions) {
        const std::string name =
            std::string(edition.language) +
            (edition.calendar == BundledCalendars::Calendar::New ? "_NewCalendar" : "_OldCalendar");
        benchmark::RegisterBenchmark(("KeystrokeListingTheWholeCalendar/" + name).c_str(),
                                     KeystrokeListingTheWholeCalendar, edition.path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FirstKeystrokeListingTheWholeCalendar/" + name).c_str(),
                                     FirstKeystrokeListingTheWholeCalendar, edition.path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("KeystrokeListingTheWholeCalendarOnAPlainList/" + name).c_str(),
            KeystrokeListingTheWholeCalendarOnAPlainList, edition.path)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
