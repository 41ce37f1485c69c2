// The feast days by date screen. Lookups that find nothing are recorded in order, as
// "day/month", so an empty table shows exactly which lookups ran and in what order.

#include "module1.h"
#include "screen_session.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Exercises the date window through its two bars, its buttons and an access key, and checks the
// lookups, labels, list lines and messages that result. A test opens the window in a ScreenSession
// with a chosen date, drops what the opening recorded with TakeLookups where that would disturb
// the count, acts and then compares. Lookups reads the record and leaves it in place, while
// TakeLookups also empties it. The empty calendar makes each lookup visible in the record, and the
// saints calendar gives the list something to show.
const CalendarFixture empty;
// The order matters: a test below removes the entry at index 2, the one for 15 December. That
// entry also lets an opening on the 15th find a row in its first lookup, so no message appears.
const CalendarFixture saints{{{15, 3, "Aristobulus"},
                              {15, 3, "Agapius"},
                              {15, 12, "Eleutherius"},
                              {1, 1, "Basil the Great"},
                              {6, 1, "Theophany"},
                              {28, 2, "Basil the Confessor"}}};

// The initializers of the pointers use window, so it must stay the first member. The widgets
// remain owned by their window, and the pointers are good for as long as it exists, even while it
// is closed.
struct DateScreen {
    QWidget &window;
    QLabel *day = Find<QLabel>(window, "Label1");
    QLabel *month = Find<QLabel>(window, "Label3");
    QScrollBar *dayBar = Find<QScrollBar>(window, "VScroll1");
    QScrollBar *monthBar = Find<QScrollBar>(window, "VScroll2");
    QListView *list = Find<QListView>(window, "List1");
    QPushButton *search = Find<QPushButton>(window, "Command1");
    QPushButton *todayButton = Find<QPushButton>(window, "Command3");

    // Moves the day first and the month second, and a bar that really moves makes its own lookup.
    // From 15/3, SetDate(2, 7) passes through 2/3 before it reaches 2/7, so tests that count
    // lookups take these away afterwards.
    void SetDate(int dayValue, int monthValue) {
        dayBar->setValue(dayValue);
        monthBar->setValue(monthValue);
    }
};

} // namespace

class DateScreenTest : public QObject {
    Q_OBJECT
private slots:
    void firstOpening_data();
    void firstOpening();
    void firstOpeningListsToday();
    void firstDateWithoutRowShowsTheMessageOnceFirst();
    void today_data();
    void today();
    void dayBarStepsThroughTheEndOfFebruary();
    void barsStopAtTheirEnds();
    void searchRepeatsTheLookup();
    void reopeningShowsWhatWasLeft();
};

// The last lookup is for today. Before it comes one for today's day in month 12, unless the day is
// 1: 15 March gives 15/12 and then 15/3, while 1 March gives 1/3 alone. On 31 December both name
// the same date and both still run.
void DateScreenTest::firstOpening_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("lookups");
    QTest::newRow("15 March") << QDate(2024, 3, 15) << QStringList{"15/12", "15/3"};
    QTest::newRow("1 March") << QDate(2024, 3, 1) << QStringList{"1/3"};
    QTest::newRow("15 January") << QDate(2024, 1, 15) << QStringList{"15/12", "15/1"};
    QTest::newRow("1 January") << QDate(2024, 1, 1) << QStringList{"1/1"};
    QTest::newRow("31 December") << QDate(2024, 12, 31) << QStringList{"31/12", "31/12"};
}

void DateScreenTest::firstOpening() {
    QFETCH(QDate, date);
    QFETCH(QStringList, lookups);
    ScreenSession session(empty, date);

    DateScreen screen{session.Open("Command2")};

    QCOMPARE(session.Lookups(), lookups);
    QCOMPARE(screen.day->text(), QString::number(date.day()));
    QCOMPARE(screen.month->text(), QString::number(date.month()));
    QCOMPARE(screen.dayBar->value(), date.day());
    QCOMPARE(screen.monthBar->value(), date.month());
}

// On 1 January the opening makes a single lookup, for 1/1, which has a row, so no message may
// appear.
void DateScreenTest::firstOpeningListsToday() {
    ScreenSession session(saints, QDate(2024, 1, 1));

    DateScreen screen{session.Open("Command2")};

    QCOMPARE(Lines(*screen.list), QStringList{"01 01 Basil the Great"});
    QVERIFY(session.Messages().isEmpty());
}

void DateScreenTest::firstDateWithoutRowShowsTheMessageOnceFirst() {
    ScreenSession session(saints, QDate(2024, 3, 15));
    // Stays -1 if no message is shown at all. The callback turns it into 0 when no window is
    // visible at that moment and into -2 when one is.
    int linesWhileMessageShown = -1;
    session.prompts.whileMessageShown = [&] {
        linesWhileMessageShown = VisibleWindows().isEmpty() ? 0 : -2;
    };
    CalendarFixture withoutDecember = saints;
    // Removes 15 December, so the first lookup, 15/12, finds nothing and brings up the message,
    // while the second, 15/3, still finds two rows.
    withoutDecember.saint.removeAt(2);
    // Has to happen before the window is opened, because the opening already reads the calendar.
    WriteCalendarDatabase(session.DatabaseFile(), withoutDecember);
    session.KeepFolderAsItIs();

    DateScreen screen{session.Open("Command2")};

    // Exactly one message: the successful second lookup must not add another.
    QCOMPARE(session.Messages(), QStringList{Module1::NoMatchMessage});
    QCOMPARE(linesWhileMessageShown, 0); // shown while no window of the program is
    QCOMPARE(Lines(*screen.list), (QStringList{"15 03 Aristobulus", "15 03 Agapius"}));
}

// Today is 15 March, and the button sets the day before the month. Starting from 2/7 the day leads
// to 15/7 and the month then to 15/3. A bar already in place makes no lookup.
void DateScreenTest::today_data() {
    QTest::addColumn<int>("shownDay");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<QStringList>("lookups");
    QTest::newRow("both already today") << 15 << 3 << QStringList{};
    QTest::newRow("only the day differs") << 2 << 3 << QStringList{"15/3"};
    QTest::newRow("only the month differs") << 15 << 7 << QStringList{"15/3"};
    QTest::newRow("both differ") << 2 << 7 << QStringList{"15/7", "15/3"};
}

void DateScreenTest::today() {
    QFETCH(int, shownDay);
    QFETCH(int, shownMonth);
    QFETCH(QStringList, lookups);
    ScreenSession session(empty, QDate(2024, 3, 15));
    DateScreen screen{session.Open("Command2")};
    screen.SetDate(shownDay, shownMonth);
    // Drops the lookups of the opening and of SetDate, leaving those of the button.
    session.TakeLookups();

    screen.todayButton->click();

    QCOMPARE(session.Lookups(), lookups);
    QCOMPARE(screen.day->text(), "15");
    QCOMPARE(screen.month->text(), "3");
}

// The day bar runs to 31 whatever the month, so February is followed through 29, 30 and 31. Those
// dates are looked up like others and find nothing.
void DateScreenTest::dayBarStepsThroughTheEndOfFebruary() {
    ScreenSession session(saints, QDate(2024, 2, 28));
    DateScreen screen{session.Open("Command2")};
    QCOMPARE(Lines(*screen.list), QStringList{"28 02 Basil the Confessor"});
    // The opening looked up 28/12 first, which has no row, so both the record and the messages
    // have to be emptied before the steps are counted.
    session.TakeLookups();
    session.prompts.messages.clear();

    for (int step = 0; step < 3; ++step)
        screen.dayBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    QCOMPARE(session.Lookups(), (QStringList{"29/2", "30/2", "31/2"}));
    // One message for each of the three failed lookups.
    QCOMPARE(session.Messages().size(), 3);
    QCOMPARE(screen.list->model()->rowCount(), 0);
    QCOMPARE(screen.day->text(), "31");
    QCOMPARE(screen.month->text(), "2");
}

void DateScreenTest::barsStopAtTheirEnds() {
    ScreenSession session(empty);
    DateScreen screen{session.Open("Command2")};
    // Puts the day at its upper end and the month at its lower end, so that one step outward can
    // be tried on both.
    screen.SetDate(31, 1);
    session.TakeLookups();

    screen.dayBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    screen.monthBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QVERIFY(session.Lookups().isEmpty());

    screen.monthBar->setFocus();
    // A step inward still works: the month goes from 1 to 2 and the day stays at 31, which gives
    // 31/2.
    QTest::keyClick(screen.monthBar, Qt::Key_Down);
    QCOMPARE(session.Lookups(), QStringList{"31/2"});
}

void DateScreenTest::searchRepeatsTheLookup() {
    ScreenSession session(empty);
    DateScreen screen{session.Open("Command2")};
    session.TakeLookups();

    // Sent to the window and not to the button, so that the access key itself has to find the
    // button.
    QTest::keyClick(&screen.window, Qt::Key_S, Qt::AltModifier);
    // An access key presses its button the way a click does, after the button is drawn down.
    QTRY_COMPARE(session.Lookups().size(), 1);
    screen.search->click();

    // The same date twice, although no bar has moved: the button repeats the lookup for what is
    // shown.
    QCOMPARE(session.Lookups(), (QStringList{"15/3", "15/3"}));
}

void DateScreenTest::reopeningShowsWhatWasLeft() {
    ScreenSession session(saints, QDate(2024, 3, 15));
    DateScreen screen{session.Open("Command2")};
    // On the way to 6 January the window looks up 6/3, which has no row, so a message is recorded
    // and has to be cleared below.
    screen.SetDate(6, 1);
    QCOMPARE(Lines(*screen.list), QStringList{"06 01 Theophany"});
    session.prompts.messages.clear();
    session.Exit(screen.window);
    // The new date has a row of its own, Eleutherius on 15 December, so a window that started
    // afresh would show a different day, month and list.
    session.today = QDate(2024, 12, 15);

    // The result is not needed, as screen still points at the widgets of this same window.
    session.Open("Command2");

    QCOMPARE(screen.day->text(), "6");
    QCOMPARE(screen.month->text(), "1");
    QCOMPARE(Lines(*screen.list), QStringList{"06 01 Theophany"});
    QVERIFY(session.Messages().isEmpty());
}

SCREEN_TEST_MAIN(DateScreenTest)
#include "tst_date_screen.moc"
