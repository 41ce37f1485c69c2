// Start-up, opening and leaving the lookup screens, Quit, and closing through the frame.

#include "module1.h"
#include "screen_session.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

const CalendarFixture empty;

void AddLookupScreens() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Qt::Key>("accessKey");
    QTest::newRow("Form1") << "Command1"
                           << "Form1" << Qt::Key_N;
    QTest::newRow("Form2") << "Command2"
                           << "Form2" << Qt::Key_D;
    QTest::newRow("Form3") << "Command4"
                           << "Form3" << Qt::Key_P;
    QTest::newRow("Form4") << "Command5"
                           << "Form4" << Qt::Key_W;
}

QStringList LookupScreensCreated() {
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith("Form"))
            names << window->objectName();
    return names;
}

// Leaves a query open: the name search looks up nothing until asked, the others did at loading.
void SearchOnce(QWidget &lookup) {
    if (lookup.objectName() == "Form1")
        Find<QPushButton>(lookup, "Command1")->click();
}

// Runs the event loop until the program ends itself, and gives its exit code.
int ExitCodeAfter(const std::function<void()> &action) {
    QTimer::singleShot(0, qApp, action);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(-1); });
    return QApplication::exec();
}

} // namespace

class Navigation : public QObject {
    Q_OBJECT
private slots:
    void startUpAsksBeforeAnyWindowAppears();
    void startUpShowsOnlyTheMainScreen();
    void lookupScreenReplacesTheMainScreen_data() { AddLookupScreens(); }
    void lookupScreenReplacesTheMainScreen();
    void exitReturnsToTheMainScreen_data() { AddLookupScreens(); }
    void exitReturnsToTheMainScreen();
    void accessKeysOpenTheLookupScreens_data() { AddLookupScreens(); }
    void accessKeysOpenTheLookupScreens();
    void closingALookupScreenIsItsExit_data() { AddLookupScreens(); }
    void closingALookupScreenIsItsExit();
    void quitEndsTheProgram();
    void closingTheMainScreenIsQuit();
};

void Navigation::startUpAsksBeforeAnyWindowAppears() {
    ScreenSession session(empty, QDate(2024, 3, 15), ScreenSession::Start::Later);
    qsizetype visibleWhileAsked = -1;
    session.prompts.whileDialogShown = [&] { visibleWhileAsked = VisibleWindows().size(); };

    session.StartProgram();

    QCOMPARE(session.prompts.dialogs.size(), 1);
    QCOMPARE(session.prompts.dialogs.first().first, Module1::LocateDialogTitle);
    QCOMPARE(session.prompts.dialogs.first().second, Module1::LocateDialogFilter);
    QCOMPARE(visibleWhileAsked, 0);
    QCOMPARE(Module1::DatabasePath, session.DatabaseFile());
    QVERIFY(session.Main().isVisible());
}

void Navigation::startUpShowsOnlyTheMainScreen() {
    ScreenSession session(empty);

    QCOMPARE(VisibleWindows(), QList<QWidget *>{&session.Main()});
    QCOMPARE(QApplication::focusWidget()->objectName(), "Command1");
    QVERIFY(LookupScreensCreated().isEmpty());
    QVERIFY(!Module1::CalendarDb);
}

void Navigation::lookupScreenReplacesTheMainScreen() {
    QFETCH(QString, opener);
    QFETCH(QString, screen);
    ScreenSession session(empty);

    QWidget &lookup = session.Open(qPrintable(opener));

    QCOMPARE(lookup.objectName(), screen);
    QCOMPARE(VisibleWindows(), QList<QWidget *>{&lookup});
    QCOMPARE(LookupScreensCreated(), QStringList{screen});
}

void Navigation::exitReturnsToTheMainScreen() {
    QFETCH(QString, opener);
    ScreenSession session(empty);
    const QPoint position(40, 30);
    session.Main().move(position);
    QWidget &lookup = session.Open(qPrintable(opener));
    SearchOnce(lookup);
    session.TakeLookups();
    QVERIFY(Module1::QueryOpen);

    session.Exit(lookup);

    QVERIFY(!Module1::QueryOpen);
    QCOMPARE(VisibleWindows(), QList<QWidget *>{&session.Main()});
    QCOMPARE(session.Main().pos(), position);
    QCOMPARE(&session.Open(qPrintable(opener)), &lookup);
    QVERIFY(session.Lookups().isEmpty()); // no second Form_Load
    QCOMPARE(session.prompts.dialogs.size(), 1);
}

void Navigation::accessKeysOpenTheLookupScreens() {
    QFETCH(QString, screen);
    QFETCH(Qt::Key, accessKey);
    ScreenSession session(empty);

    QTest::keyClick(&session.Main(), accessKey, Qt::AltModifier);

    QTRY_COMPARE(VisibleWindows().size(), 1);
    QTRY_COMPARE(VisibleWindows().first()->objectName(), screen);
}

void Navigation::closingALookupScreenIsItsExit() {
    QFETCH(QString, opener);
    ScreenSession session(empty);
    QWidget &lookup = session.Open(qPrintable(opener));
    SearchOnce(lookup);
    QVERIFY(Module1::QueryOpen);

    QVERIFY(!lookup.close());

    QVERIFY(!Module1::QueryOpen);
    QCOMPARE(VisibleWindows(), QList<QWidget *>{&session.Main()});
}

void Navigation::quitEndsTheProgram() {
    ScreenSession session(empty);

    QCOMPARE(
        ExitCodeAfter([&session] { QTest::keyClick(&session.Main(), Qt::Key_Q, Qt::AltModifier); }),
        0);
    QVERIFY(session.Main().isVisible()); // ended at once, nothing hidden first
}

void Navigation::closingTheMainScreenIsQuit() {
    ScreenSession session(empty);

    QCOMPARE(ExitCodeAfter([&session] { session.Main().close(); }), 0);
}

SCREEN_TEST_MAIN(Navigation)
#include "tst_navigation.moc"
