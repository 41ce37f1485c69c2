// The Pascha and Western Easter screens, twins: every case runs on both. Lookups that find
// nothing are recorded in order, so an empty table shows exactly which lookups ran.

#include "module1.h"
#include "screen_session.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Runs the same checks on two windows that differ in their opener and their table of dates, mostly
// through a data slot with one row for each. A test opens a window in a ScreenSession, moves the
// year bar, clicks the label or the button, and compares the recorded lookups, the label, the list
// and the messages. TakeLookups returns the record and empties it, so calling it between steps
// ties a lookup to the step that caused it. The last test instead opens both windows in one
// session.
const CalendarFixture empty;
// The first list, for saints, stays empty; the second serves Command4 and the third Command5. In
// 2024 the two dates differ, 5 May against 31 March, so a window reading the wrong table is
// noticed. The year 2030 is absent from both, which the test for a year without a row relies on.
const CalendarFixture easterDates{{},
                                  {{16, 4, 2023}, {5, 5, 2024}, {20, 4, 2025}, {15, 4, 1900}},
                                  {{9, 4, 2023}, {31, 3, 2024}, {20, 4, 2025}, {15, 4, 1900}}};

// One struct fits both windows because their controls have the same object names. As in any
// aggregate with such initializers, window must come first, since the lookups of the widgets use
// it.
struct EasterScreen {
    QWidget &window;
    QLabel *year = Find<QLabel>(window, "Label1");
    QScrollBar *bar = Find<QScrollBar>(window, "VScroll1");
    QListView *list = Find<QListView>(window, "List1");
    QPushButton *thisYear = Find<QPushButton>(window, "Command3");
};

// The row is named after the form, while the value is the button in the main window that opens it.
void AddTwins() {
    QTest::addColumn<QString>("opener");
    QTest::newRow("Form3") << "Command4";
    QTest::newRow("Form4") << "Command5";
}

} // namespace

class EasterScreens : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningLookups_data();
    void firstOpeningLookups();
    void firstOpeningListsTheDate_data() { AddTwins(); }
    void firstOpeningListsTheDate();
    void thisYearLooksUpOnlyWhenTheBarMoves_data() { AddTwins(); }
    void thisYearLooksUpOnlyWhenTheBarMoves();
    void yearLabelClickRepeatsTheLookup_data() { AddTwins(); }
    void yearLabelClickRepeatsTheLookup();
    void barStopsAtItsEnds_data() { AddTwins(); }
    void barStopsAtItsEnds();
    void draggedThumbLooksUpWhereReleased_data() { AddTwins(); }
    void draggedThumbLooksUpWhereReleased();
    void yearWithoutRowEmptiesTheList_data() { AddTwins(); }
    void yearWithoutRowEmptiesTheList();
    void reopeningShowsWhatWasLeft_data() { AddTwins(); }
    void reopeningShowsWhatWasLeft();
    void twinsKeepTheirOwnYear();
};

// The bar covers 1900 to 2099, and a current year outside is brought to the nearer end: 1890 is
// shown as 1900 and 2150 as 2099.
void EasterScreens::firstOpeningLookups_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<QString>("shownYear");
    QTest::addColumn<QStringList>("lookups");
    for (const auto &twin : {std::pair{"Form3", "Command4"}, {"Form4", "Command5"}}) {
        // Holds twin by reference, which is fine because the lambda is used within the same pass
        // of the loop.
        const auto row = [&twin](const char *when, int year, const char *shown,
                                 const QStringList &lookups) {
            QTest::addRow("%s %s", twin.first, when)
                << QString(twin.second) << year << QString(shown) << lookups;
        };
        row("2024", 2024, "2024", {"2024"});
        // Lookups follow the movement of the bar, and at 1900 there is none, so the record stays
        // empty.
        row("in the bar's first year, where the bar does not move", 1900, "1900", {});
        row("in its last year", 2099, "2099", {"2099"});
        // Shows the same year as the row for 1900, but here one lookup is expected.
        row("before its range", 1890, "1900", {"1900"});
        row("after its range", 2150, "2099", {"2099"});
    }
}

void EasterScreens::firstOpeningLookups() {
    QFETCH(QString, opener);
    QFETCH(int, currentYear);
    QFETCH(QString, shownYear);
    QFETCH(QStringList, lookups);
    ScreenSession session(empty, QDate(currentYear, 6, 1));

    EasterScreen screen{session.Open(qPrintable(opener))};

    QCOMPARE(session.Lookups(), lookups);
    QCOMPARE(screen.year->text(), shownYear);
    // The expected year is given as text for the label and converted for the bar, so both are held
    // to the same value.
    QCOMPARE(screen.bar->value(), shownYear.toInt());
}

void EasterScreens::firstOpeningListsTheDate() {
    QFETCH(QString, opener);
    ScreenSession session(easterDates, QDate(2024, 3, 15));

    EasterScreen screen{session.Open(qPrintable(opener))};

    // The list puts two spaces before the year, and the comparison includes them.
    const QString expected = opener == "Command4" ? "05 / 05 /  2024" : "31 / 03 /  2024";
    QCOMPARE(Lines(*screen.list), QStringList{expected});
    QVERIFY(session.Messages().isEmpty());
}

void EasterScreens::thisYearLooksUpOnlyWhenTheBarMoves() {
    QFETCH(QString, opener);
    ScreenSession session(empty);
    EasterScreen screen{session.Open(qPrintable(opener))};
    session.TakeLookups();

    // The session's default date lies in 2024, where the bar already stands, so the click moves
    // nothing and looks nothing up.
    screen.thisYear->click();
    QVERIFY(session.Lookups().isEmpty());

    screen.bar->setValue(2030);
    QCOMPARE(session.TakeLookups(), QStringList{"2030"});
    QCOMPARE(screen.year->text(), "2030");
    // Now the bar has to come back from 2030, and this movement makes the one lookup for 2024.
    screen.thisYear->click();
    QCOMPARE(session.TakeLookups(), QStringList{"2024"});
    QCOMPARE(screen.year->text(), "2024");
}

void EasterScreens::yearLabelClickRepeatsTheLookup() {
    QFETCH(QString, opener);
    ScreenSession session(empty);
    EasterScreen screen{session.Open(qPrintable(opener))};
    // A year other than the current one, so the click is seen to look up the year shown and not
    // today's.
    screen.bar->setValue(1999);
    session.TakeLookups();

    QTest::mouseClick(screen.year, Qt::LeftButton);

    QCOMPARE(session.TakeLookups(), QStringList{"1999"});
    // The click repeats the lookup without moving the bar.
    QCOMPARE(screen.bar->value(), 1999);

    // A double click is one click and then a double click, which the label does not handle.
    // The window system sends press, release, press, double click, release.
    QTest::mouseClick(screen.year, Qt::LeftButton);
    // Together with the click above, these calls send the sequence just described. The first click
    // accounts for the single 1999 expected below, and the events from here on must add nothing.
    QTest::mousePress(screen.year, Qt::LeftButton);
    QTest::mouseDClick(screen.year, Qt::LeftButton);
    QTest::mouseRelease(screen.year, Qt::LeftButton);
    QCOMPARE(session.TakeLookups(), QStringList{"1999"});
}

void EasterScreens::barStopsAtItsEnds() {
    QFETCH(QString, opener);
    ScreenSession session(empty);
    EasterScreen screen{session.Open(qPrintable(opener))};

    // Moving to the end makes a lookup of its own, which is taken away before the attempts to go
    // further.
    screen.bar->setValue(2099);
    session.TakeLookups();
    screen.bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    screen.bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY(session.Lookups().isEmpty());

    // The same at the lower end, where a step down must leave the value and the record alone.
    screen.bar->setValue(1900);
    session.TakeLookups();
    screen.bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QVERIFY(session.Lookups().isEmpty());

    // Arrows, the track and the keys all move the bar by one year.
    screen.bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    screen.bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    screen.bar->setFocus();
    QTest::keyClick(screen.bar, Qt::Key_Down);
    // A single step, a page step and the Down key add one year each, starting from 1900. A larger
    // page step would show up as a gap between 1901 and the next entry.
    QCOMPARE(session.Lookups(), (QStringList{"1901", "1902", "1903"}));
    QCOMPARE(screen.year->text(), "1903");
}

void EasterScreens::draggedThumbLooksUpWhereReleased() {
    QFETCH(QString, opener);
    ScreenSession session(empty);
    EasterScreen screen{session.Open(qPrintable(opener))};
    session.TakeLookups();

    // Imitates a thumb held by the mouse. While it is held, the position moves but the value does
    // not, provided the bar does not track; with tracking on, the three positions below would make
    // three lookups.
    screen.bar->setSliderDown(true);
    for (int year : {2030, 2040, 2050})
        screen.bar->setSliderPosition(year);
    QVERIFY(session.Lookups().isEmpty());
    // On release Qt makes the last position the value, which causes one lookup, for 2050, and none
    // for the years passed.
    screen.bar->setSliderDown(false);

    QCOMPARE(session.Lookups(), QStringList{"2050"});
    QCOMPARE(screen.year->text(), "2050");
}

void EasterScreens::yearWithoutRowEmptiesTheList() {
    QFETCH(QString, opener);
    ScreenSession session(easterDates);
    EasterScreen screen{session.Open(qPrintable(opener))};
    // Makes sure there is a line to lose; an empty list at the start would make the later checks
    // meaningless.
    QCOMPARE(screen.list->model()->rowCount(), 1);
    // The -1 remains if no message is shown, so the later comparison with 0 proves both that the
    // callback ran and that the list was already empty then.
    int linesWhileMessageShown = -1;
    session.prompts.whileMessageShown = [&] {
        linesWhileMessageShown = screen.list->model()->rowCount();
    };

    screen.bar->setValue(2030);

    QCOMPARE(session.Messages(), QStringList{Module1::NoMatchMessage});
    QCOMPARE(linesWhileMessageShown, 0);
    QCOMPARE(screen.list->model()->rowCount(), 0);
    QCOMPARE(screen.year->text(), "2030");
    // The label repeats the failed lookup for 2030, so a second message joins the first.
    QTest::mouseClick(screen.year, Qt::LeftButton);
    QCOMPARE(session.Messages().size(), 2);
}

void EasterScreens::reopeningShowsWhatWasLeft() {
    QFETCH(QString, opener);
    ScreenSession session(easterDates);
    EasterScreen screen{session.Open(qPrintable(opener))};
    // Both tables have a row for 2023, so no message arises here and the check at the end needs no
    // clearing first.
    screen.bar->setValue(2023);
    // Lines and position are copied before the window is closed, to be compared after it is shown
    // again.
    const QStringList lines = Lines(*screen.list);
    const QPoint position = screen.window.pos();
    session.Exit(screen.window);
    // Closing the window must reset this flag.
    QVERIFY(!Module1::QueryOpen);
    // Another year that has rows in both tables, so a window that went back to the current year
    // would show 2025 and fail.
    session.today = QDate(2025, 1, 1);

    // Compares addresses: opening again must show the same window object, on which the pointers in
    // screen depend.
    QCOMPARE(&session.Open(qPrintable(opener)), &screen.window);

    QCOMPARE(screen.year->text(), "2023");
    QCOMPARE(screen.bar->value(), 2023);
    QCOMPARE(Lines(*screen.list), lines);
    QCOMPARE(screen.window.pos(), position);
    QVERIFY(session.Messages().isEmpty());
}

// Needs both windows in one session, so it has no data rows. Pascha is closed at 2024, Western
// Easter is then moved to 2025, and the first must still hold its own year and line.
void EasterScreens::twinsKeepTheirOwnYear() {
    ScreenSession session(easterDates);
    EasterScreen pascha{session.Open("Command4")};
    session.Exit(pascha.window);
    EasterScreen western{session.Open("Command5")};
    QCOMPARE(Lines(*western.list), QStringList{"31 / 03 /  2024"});

    western.bar->setValue(2025);
    session.Exit(western.window);

    // The closed window still exists, so its label and list can be read without opening it again.
    QCOMPARE(pascha.year->text(), "2024");
    QCOMPARE(Lines(*pascha.list), QStringList{"05 / 05 /  2024"});
    QCOMPARE(Lines(*western.list), QStringList{"20 / 04 /  2025"});
}

SCREEN_TEST_MAIN(EasterScreens)
#include "tst_easter_screens.moc"
