// What a screen reader finds on every window, read through Qt's accessibility interfaces as the
// platform bridge reads them: names, roles and label relations of the focusable controls, the
// bars' values, the rows' spoken words, the announcement after each lookup and the row said when
// the focus enters a list.

#include "screen_session.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Drives the program's windows and compares what their accessibility interfaces report with fixed
// tables of expected text. A test builds a ScreenSession from the calendar below and a date that
// stands for today, opens a window by its opener button and reads names, roles, relations or
// values through Accessible. Tests of speech also hold a SpokenEvents, which takes over Qt's
// process-wide update handler while it lives, so the moment of its creation decides which events
// count. Data slots supply the rows for the test of the same name.
const CalendarFixture calendar{{{16, 1, "Nicholas of Mytilene, new martyr"},
                                {16, 1, "Veneration of the chains of Peter"},
                                {17, 1, "Anthony the Great"},
                                {3, 13, "Row of a month that is none"}},
                               {{12, 4, 2026}, {2, 5, 2027}},
                               {{5, 4, 2026}, {28, 3, 2027}}};
const QDate sixteenthOfJanuary2026(2026, 1, 16);

// Qt keeps the returned interface in its own cache, so callers must not delete it. A missing
// interface ends the whole program through qFatal, which is why callers use the result without a
// null check.
QAccessibleInterface *Accessible(QObject *object) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    return accessible;
}

QString Name(QObject *object) {
    return Accessible(object)->text(QAccessible::Name);
}

// What the screens tell assistive technology while it lives: announcements and the names of
// what takes the focus.
class SpokenEvents {
public:
    // Recording must be set before the handler is installed, because Record uses it without a null
    // check. The accessibility bridge is left active afterwards, as the destructor restores just
    // the handler.
    SpokenEvents() {
        // Qt passes on nothing until a screen reader is there, which the platform tells it.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        recording = this;
        // The call returns the handler it replaces, which the destructor puts back.
        previous = QAccessible::installUpdateHandler(&Record);
    }
    // The handler goes first and the pointer second. In the other order an event in between would
    // reach Record with a null recording.
    ~SpokenEvents() {
        QAccessible::installUpdateHandler(previous);
        recording = nullptr;
    }
    // A copy would, on its own destruction, reinstall the old handler and clear the shared pointer
    // while the first object still expects events.
    SpokenEvents(const SpokenEvents &) = delete;
    SpokenEvents &operator=(const SpokenEvents &) = delete;

    QStringList announcements;
    QStringList focused;

private:
    // It is static because Qt takes a plain function pointer, so the object is reached through
    // recording. Events are not handed on to the previous handler, which therefore hears nothing
    // while a recorder lives. An event may come without an interface, hence the checks on source.
    static void Record(QAccessibleEvent *event) {
        QAccessibleInterface *source = event->accessibleInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The message travels in the event itself, so this branch needs no source.
        if (event->type() == QAccessible::Announcement)
            recording->announcements
                << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#else
        // Qt before 6.8 has no announcement event. Here an object with the Notification role being
        // shown counts as one, and its name is the message.
        if (event->type() == QAccessible::ObjectShow && source &&
            source->role() == QAccessible::Notification)
            recording->announcements << source->text(QAccessible::Name);
#endif
        // For an event about a child, such as a row in a list, Qt returns the interface of that
        // child, so the row's words are recorded and not the name of the list.
        if (event->type() == QAccessible::Focus && source)
            recording->focused << source->text(QAccessible::Name);
    }

    // There is one slot for the whole process, so two recorders must not overlap: the newer takes
    // over the events, and the end of either clears the pointer for both.
    static inline SpokenEvents *recording = nullptr;
    QAccessible::UpdateHandler previous = nullptr;
};

// Looks at direct children alone, so the inner widgets of a list or other compound control are
// left out. The test is on the Tab bit: a StrongFocus control passes, since that policy contains
// TabFocus, while a ClickFocus control does not. Hidden controls are included too.
QList<QWidget *> FocusableControls(QWidget &window) {
    QList<QWidget *> focusable;
    for (QWidget *control : window.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (control->focusPolicy() & Qt::TabFocus)
            focusable << control;
    return focusable;
}

// Sends the key to whichever control has the focus now, so repeated calls walk along the tab
// order. The window must have a focus widget. Events are processed before returning so that the
// caller sees the focus where it ends up.
void PressTab(QWidget &window) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT
private slots:
    void focusableControls_data();
    void focusableControls();
    void everyFocusableControlIsNamed_data();
    void everyFocusableControlIsNamed();
    void windowsAreDescribedByTheirHeading_data();
    void windowsAreDescribedByTheirHeading();
    void barsGiveTheShownNumber();
    void rowsSpeakTheDateInWords_data();
    void rowsSpeakTheDateInWords();
    void lookupResultIsAnnounced_data();
    void lookupResultIsAnnounced();
    void enteringAListSaysItsCurrentRow_data();
    void enteringAListSaysItsCurrentRow();
    void refillingLeavesTheFocusOnTheBar();
    void yearLabelCanBePressed();
};

// Lists the controls window by window, with an empty opener for the main window. Double and
// trailing spaces in the names belong to the expected text, as the comparison is exact.
void Accessibility::focusableControls_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label"); // the label it is linked to, if any

    // The role travels as an int because that is the type of its column; the test casts it back.
    // An empty opener is replaced by "main" in the row's name, giving for instance "main
    // Command1".
    const auto row = [](const char *opener, const char *control, QAccessible::Role role,
                        const char *name, const char *label = "") {
        QTest::addRow("%s %s", *opener ? opener : "main", control)
            << QString(opener) << QString(control) << int(role) << QString(name) << QString(label);
    };
    const auto button = QAccessible::Button, bar = QAccessible::ScrollBar, list = QAccessible::List;
    row("", "Command1", button, "Search by Saint  Name for Feast days ");
    row("", "Command2", button, "Search by  Date for  Feast Day");
    row("", "Command3", button, "Quit");
    row("", "Command4", button, "Pascha");
    row("", "Command5", button, "Western Easter");
    row("Command1", "Text1", QAccessible::EditableText, "Name to search", "Label3");
    row("Command1", "Command1", button, "Search");
    row("Command1", "List1", list, "Feast days found");
    row("Command1", "Command2", button, "Exit");
    row("Command2", "Command2", button, "Exit");
    row("Command2", "List1", list, "Saints and feasts of the day");
    row("Command2", "Command1", button, "Search");
    row("Command2", "VScroll1", bar, "Day", "Label4");
    row("Command2", "VScroll2", bar, "Month", "Label5");
    row("Command2", "Command3", button, "Today");
    // The two Easter windows share their controls and differ here in the name of the list, so the
    // loop adds four rows for each of them.
    for (const auto &[opener, listName] :
         {std::pair{"Command4", "Date of Pascha"}, {"Command5", "Date of Western Easter"}}) {
        row(opener, "Command3", button, "This Year");
        row(opener, "VScroll1", bar, "Year", "Label4");
        row(opener, "List1", list, listName);
        row(opener, "Command2", button, "Exit");
    }
}

void Accessibility::focusableControls() {
    QFETCH(QString, opener);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, label);
    ScreenSession session(calendar, sixteenthOfJanuary2026);
    QWidget &window = session.Window(opener);

    QAccessibleInterface *accessible = Accessible(Find<QWidget>(window, qPrintable(control)));
    QCOMPARE(accessible->role(), QAccessible::Role(role));
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(accessible->state().focusable);
    // Collects the object names of the widgets that act as label for this control. Comparing the
    // whole list also fails a control that has an unexpected label or more than one.
    QStringList labels;
    for (const auto &[other, relation] : accessible->relations(QAccessible::Label))
        labels << other->object()->objectName();
    QCOMPARE(labels, label.isEmpty() ? QStringList{} : QStringList{label});
}

void Accessibility::everyFocusableControlIsNamed_data() {
    AddRowPerWindow();
}

// Complements the table of focusableControls: a control added to a window but not to that table is
// still checked here for a name.
void Accessibility::everyFocusableControlIsNamed() {
    QFETCH(QString, opener);
    ScreenSession session(calendar, sixteenthOfJanuary2026);
    QWidget &window = session.Window(opener);

    const QList<QWidget *> focusable = FocusableControls(window);
    // Without this check a window in which no control was found would pass, as the loop would have
    // nothing to test.
    QVERIFY(!focusable.isEmpty());
    // Trimmed, because a name made of blanks would otherwise count as a name.
    for (QWidget *control : focusable)
        QVERIFY2(!Name(control).trimmed().isEmpty(), qPrintable(control->objectName()));
}

// The texts are compared character by character, so the double space in the Form2 row and the
// trailing space in the Form3 row must stay.
void Accessibility::windowsAreDescribedByTheirHeading_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("description");
    QTest::newRow("Form1") << "Command1"
                           << "Search for the feast day of a Saint";
    QTest::newRow("Form2") << "Command2"
                           << "Search for which Saint's  feast day it is";
    QTest::newRow("Form3") << "Command4"
                           << "Search for when its Pascha ";
    QTest::newRow("Form4") << "Command5"
                           << "Search for when its Easter for the Western Churches";
}

void Accessibility::windowsAreDescribedByTheirHeading() {
    QFETCH(QString, opener);
    QFETCH(QString, description);
    ScreenSession session(calendar, sixteenthOfJanuary2026);
    QWidget &window = session.Open(qPrintable(opener));

    QAccessibleInterface *accessible = Accessible(&window);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), window.windowTitle());
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

// Compares the bar's accessible value with the number in the label beside it and also with a fixed
// number, so that bar and label cannot pass by being wrong in the same way.
void Accessibility::barsGiveTheShownNumber() {
    ScreenSession session(calendar, sixteenthOfJanuary2026);
    const auto value = [](QWidget &window, const char *bar) {
        return Accessible(Find<QScrollBar>(window, bar))->valueInterface()->currentValue().toInt();
    };
    QWidget &dateScreen = session.Open("Command2");
    // Today is the 16th, so 17 is a real move of the bar and the label has to follow it.
    Find<QScrollBar>(dateScreen, "VScroll1")->setValue(17);
    QCOMPARE(value(dateScreen, "VScroll1"), Find<QLabel>(dateScreen, "Label1")->text().toInt());
    QCOMPARE(value(dateScreen, "VScroll1"), 17);
    // Moving the day must leave the month bar at January.
    QCOMPARE(value(dateScreen, "VScroll2"), 1);
    QCOMPARE(Find<QLabel>(dateScreen, "Label3")->text(), "1");
    // The date window is closed before the next one is opened from the main window.
    session.Exit(dateScreen);

    QWidget &pascha = session.Open("Command4");
    QCOMPARE(value(pascha, "VScroll1"), 2026);
    QCOMPARE(Find<QLabel>(pascha, "Label1")->text(), "2026");
    QCOMPARE(Accessible(Find<QScrollBar>(pascha, "VScroll1"))->valueInterface()->minimumValue(),
             1900);
}

// Gives the visible and the spoken form of the same rows side by side. The typed text is empty for
// the windows where nothing is entered.
void Accessibility::rowsSpeakTheDateInWords_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("spoken");

    QTest::newRow("date screen") << "Command2" << sixteenthOfJanuary2026 << ""
                                 << QStringList{"16 01 Nicholas of Mytilene, new martyr",
                                                "16 01 Veneration of the chains of Peter"}
                                 << QStringList{"16 January: Nicholas of Mytilene, new martyr",
                                                "16 January: Veneration of the chains of Peter"};
    QTest::newRow("name search") << "Command1" << sixteenthOfJanuary2026 << "An"
                                 << QStringList{"17 01 Anthony the Great"}
                                 << QStringList{"17 January: Anthony the Great"};
    // Month 13 has no name to say, so the spoken text falls back to the visible one, "03 13"
    // included.
    QTest::newRow("a month that is none is said as shown")
        << "Command1" << sixteenthOfJanuary2026 << "Row"
        << QStringList{"03 13 Row of a month that is none"}
        << QStringList{"03 13 Row of a month that is none"};
    QTest::newRow("Pascha") << "Command4" << sixteenthOfJanuary2026 << ""
                            << QStringList{"12 / 04 /  2026"} << QStringList{"12 April 2026"};
    // The year comes from today: with a date in 2027 the window shows the second Western row, 28
    // March, rather than the one for 2026.
    QTest::newRow("Western Easter")
        << "Command5" << QDate(2027, 6, 1) << "" << QStringList{"28 / 03 /  2027"}
        << QStringList{"28 March 2027"};
}

// The visible lines are checked first, so a failure in the spoken ones points at the wording and
// not at the lookup.
void Accessibility::rowsSpeakTheDateInWords() {
    QFETCH(QString, opener);
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, spoken);
    ScreenSession session(calendar, today);
    QWidget &window = session.Open(qPrintable(opener));
    if (!typed.isEmpty())
        QTest::keyClicks(Find<QLineEdit>(window, "Text1"), typed);

    auto *list = Find<QListView>(window, "List1");
    QCOMPARE(Lines(*list), shown);
    QAccessibleInterface *accessible = Accessible(list);
    // The children of the list must be its rows and nothing else, since the loop below reads each
    // child as a row.
    QCOMPARE(accessible->childCount(), spoken.size());
    QStringList said;
    for (int row = 0; row < accessible->childCount(); ++row)
        said << accessible->child(row)->text(QAccessible::Name);
    QCOMPARE(said, spoken);
}

// The last column is the complete list of announcements in order, so an empty list means that
// nothing may be said.
void Accessibility::lookupResultIsAnnounced_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("step"); // what the user does once the screen is shown
    QTest::addColumn<QStringList>("announcements");

    const QDate in2026(2026, 6, 1);
    QTest::newRow("name search, a letter typed")
        << "Command1" << in2026 << "type A" << QStringList{"1 found"};
    QTest::newRow("name search, every saint")
        << "Command1" << in2026 << "search" << QStringList{"4 found"};
    QTest::newRow("name search, nothing found: the message says it")
        << "Command1" << in2026 << "type Q" << QStringList{};
    // An empty step means that the opening itself is what is listened to. Two saints fall on 16
    // January, so the count is 2 and the first row follows it.
    QTest::newRow("date screen, first opening")
        << "Command2" << sixteenthOfJanuary2026 << ""
        << QStringList{"2 found. 16 January: Nicholas of Mytilene, new martyr"};
    QTest::newRow("date screen, next day") << "Command2" << sixteenthOfJanuary2026 << "bar down"
                                           << QStringList{"1 found. 17 January: Anthony the Great"};
    QTest::newRow("Pascha, first opening")
        << "Command4" << in2026 << "" << QStringList{"12 April 2026"};
    QTest::newRow("Pascha, next year")
        << "Command4" << in2026 << "bar down" << QStringList{"2 May 2027"};
    // One step down from 2027 leads to 2028, for which the calendar has no Pascha, so no date is
    // announced.
    QTest::newRow("Pascha, a year without a row")
        << "Command4" << QDate(2027, 1, 1) << "bar down" << QStringList{};
    QTest::newRow("Western Easter, first opening")
        << "Command5" << in2026 << "" << QStringList{"5 April 2026"};
    QTest::newRow("Western Easter, year label clicked")
        << "Command5" << in2026 << "press year" << QStringList{"5 April 2026"};
    QTest::newRow("Western Easter, shown again: nothing said twice")
        << "Command5" << in2026 << "exit and open" << QStringList{};
}

void Accessibility::lookupResultIsAnnounced() {
    QFETCH(QString, opener);
    QFETCH(QDate, today);
    QFETCH(QString, step);
    QFETCH(QStringList, announcements);
    ScreenSession session(calendar, today);
    // Created before the window is opened, because the rows without a step expect what the opening
    // announces.
    auto spoken = std::make_unique<SpokenEvents>();
    QWidget &window = session.Open(qPrintable(opener));
    if (!step.isEmpty()) {
        // The old recorder must be gone before the new one is made. With the assignment alone the
        // new one would be built first, and the old one's destructor would then remove its handler
        // and clear recording, so nothing after the opening would be heard.
        spoken.reset();
        spoken = std::make_unique<SpokenEvents>();
    }
    // Noted before the step, to show at the end that the announcement did not take the focus away.
    QWidget *focus = window.focusWidget();

    if (step.startsWith("type "))
        QTest::keyClicks(Find<QLineEdit>(window, "Text1"), step.mid(5));
    else if (step == "search")
        Find<QPushButton>(window, "Command1")->click();
    else if (step == "bar down")
        Find<QScrollBar>(window, "VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (step == "press year")
        QTest::mouseClick(Find<QLabel>(window, "Label1"), Qt::LeftButton);
    else if (step == "exit and open") {
        // The reference window is still used below, so this step relies on the reopened window
        // being the same object.
        session.Exit(window);
        session.Open(qPrintable(opener));
    }

    QCOMPARE(spoken->announcements, announcements);
    QCOMPARE(window.focusWidget(), focus);
}

// The number of tabs is the distance from the control focused at opening to the list. It is 2 for
// Pascha and 1 for Western Easter, so the twins do not share it.
void Accessibility::enteringAListSaysItsCurrentRow_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("said");
    QTest::newRow("date screen") << "Command2" << 1
                                 << "16 January: Nicholas of Mytilene, new martyr";
    QTest::newRow("Pascha") << "Command4" << 2 << "12 April 2026";
    QTest::newRow("Western Easter") << "Command5" << 1 << "5 April 2026";
}

void Accessibility::enteringAListSaysItsCurrentRow() {
    QFETCH(QString, opener);
    QFETCH(int, tabs);
    QFETCH(QString, said);
    ScreenSession session(calendar, QDate(2026, 1, 16));
    QWidget &window = session.Open(qPrintable(opener));
    // Made after the opening, so the focus events of the opening itself are not recorded.
    SpokenEvents spoken;

    for (int tab = 0; tab < tabs; ++tab)
        PressTab(window);

    // Confirms that the tabs did end on the list; otherwise the last spoken text would belong to
    // another control.
    QCOMPARE(window.focusWidget()->objectName(), "List1");
    // Calling last on an empty list is not allowed, so this check has to come before it.
    QVERIFY(!spoken.focused.isEmpty());
    // Only the last entry counts, because a control passed on the way, as on the Pascha window,
    // may record its own name.
    QCOMPARE(spoken.focused.last(), said);
}

void Accessibility::refillingLeavesTheFocusOnTheBar() {
    ScreenSession session(calendar, sixteenthOfJanuary2026);
    QWidget &window = session.Open("Command2");
    auto *bar = Find<QScrollBar>(window, "VScroll1");
    // The focus is placed before the recorder exists, so the bar's own focus event is not among
    // those examined.
    bar->setFocus(Qt::TabFocusReason);
    SpokenEvents spoken;

    // Key_Down adds one to the bar, from 16 to 17, which refills the list with the single saint of
    // that day.
    QTest::keyClick(bar, Qt::Key_Down);
    QCoreApplication::processEvents();

    QCOMPARE(Lines(*Find<QListView>(window, "List1")), QStringList{"17 01 Anthony the Great"});
    // Row -1 is that of an invalid index: after the refill the list has no current row.
    QCOMPARE(Find<QListView>(window, "List1")->currentIndex().row(), -1);
    QCOMPARE(window.focusWidget(), bar);
    // A row spoken for this date would contain the month, as in "17 January: Anthony the Great".
    // Other focus events are tolerated, and a failure prints what was heard.
    QVERIFY2(spoken.focused.filter("January").isEmpty(), qPrintable(spoken.focused.join('|')));
}

void Accessibility::yearLabelCanBePressed() {
    // With an empty calendar each lookup finds nothing and is therefore recorded, which makes the
    // press visible as a lookup.
    ScreenSession session(CalendarFixture{}, QDate(2026, 6, 1));
    QWidget &window = session.Open("Command4");
    // Discards the lookup made by the opening, so that the last comparison sees the press alone.
    session.TakeLookups();

    QAccessibleInterface *year = Accessible(Find<QLabel>(window, "Label1"));
    QCOMPARE(year->text(QAccessible::Name), "2026");
    // A widget without actions returns null here, and the lines below use the pointer directly.
    QVERIFY(year->actionInterface());
    QVERIFY(
        year->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Presses through the accessibility interface, as assistive technology would, without a mouse
    // event from the test.
    year->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(session.TakeLookups(), QStringList{"2026"});
}

SCREEN_TEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
