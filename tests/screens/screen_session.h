#pragma once

// What every screen test needs: an offscreen application at 96 dpi in the C locale, and per test
// a session of the program in its own temporary folder, with a calendar fixture, prompts that
// answer for the user and a clock the test sets.

#include "fixture_database.h"
#include "folder_snapshot.h"
#include "frm_main.h"
#include "recording_prompts.h"

#include <QDate>
#include <QListView>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

int RunScreenTest(int argc, char **argv, QObject &test);

// Adds a data row per window, named by the window, with the column "opener": the main screen's
// button that opens it, empty for the main screen itself.
void AddRowPerWindow();

#define SCREEN_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv) {                                                              \
        TestClass test;                                                                            \
        return RunScreenTest(argc, argv, test);                                                    \
    }

class ScreenSession {
public:
    enum class Start { Now, Later };

    // Writes the fixture, answers the locate dialog with it and (now, or at StartProgram) shows
    // the main screen.
    explicit ScreenSession(const CalendarFixture &fixture, QDate startDate = QDate(2024, 3, 15),
                           Start start = Start::Now);
    ~ScreenSession();

    void StartProgram();
    // From now on, to the session's end, nothing in the session's folder may change; the
    // program's start calls it, and a test that writes its calendar again calls it after that.
    void KeepFolderAsItIs();

    FrmMain &Main() { return *mainScreen; }
    QString FolderPath() const { return folder.path(); }
    QString DatabaseFile() const { return folder.filePath("calendar.mdb"); }

    // Presses a button of the main screen and returns the lookup screen it showed.
    QWidget &Open(const char *mainButton);
    // The window a data row of AddRowPerWindow names: the main screen, or the one its button opens.
    QWidget &Window(const QString &opener);
    void Exit(QWidget &screen);

    // The lookups that found nothing, in order, as "day/month" or "year"; with an empty table
    // this is every lookup that ran.
    QStringList Lookups() const { return lookups; }
    QStringList TakeLookups();
    QStringList Messages() const { return prompts.messages; }

    RecordingPrompts prompts;
    QDate today;

private:
    QTemporaryDir folder;
    std::optional<FolderSnapshot> besideCalendar; // checked when the session ends
    QString previousFolder;
    QStringList lookups;
    std::unique_ptr<ScopedPrompts> installed;
    std::unique_ptr<FrmMain> mainScreen;
};

template <class Control> Control *Find(QWidget &window, const char *name) {
    auto *control = window.findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qFatal("%s has no control %s", qPrintable(window.objectName()), name);
    return control;
}

// Access keys reach only the active window.
void Activate(QWidget &window);
QStringList Lines(const QListView &list);
QList<QWidget *> VisibleWindows();
// The date lookup of the last query, as "day/month", or the year of a year lookup.
QString DescribeLastQuery();
