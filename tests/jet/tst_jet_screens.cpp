// The screens on a Jet calendar: the saint name search at every keystroke and the Pascha
// screen show the Jet file's rows as they show an SQLite file's.

#include "jet_calendar_fixtures.h"
#include "jet_writer.h"
#include "screen_session.h"

#include <QLineEdit>

class JetScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseBuiltJetReader(); }
    void nameSearchShowsEveryScript_data();
    void nameSearchShowsEveryScript();
    void paschaScreenShowsTheYearsDate();
};

void JetScreens::nameSearchShowsEveryScript_data() {
    QTest::addColumn<int>("calendar");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    const QList<JetCalendarCase> cases = JetCalendarCases();
    for (int i = 0; i < cases.size(); ++i) {
        const QString name = cases[i].name;
        QTest::addRow("%s apostrophe", cases[i].name)
            << i << "patrick's" << QStringList{"17 03 Patrick's feast, Enlightener of Ireland"};
        if (name != "Jet3CodePage1253")
            QTest::addRow("%s Cyrillic", cases[i].name)
                << i << "СЕРАФИМ" << QStringList{"15 01 Серафим Саровский"};
        if (name != "Jet3CodePage1251")
            QTest::addRow("%s Greek", cases[i].name)
                << i << "σπυρίδων" << QStringList{"12 12 Σπυρίδων ο Θαυματουργός"};
    }
}

void JetScreens::nameSearchShowsEveryScript() {
    QFETCH(int, calendar);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    ScreenSession session({}, QDate(2024, 3, 15), ScreenSession::Start::Later);
    JetWriter::WriteFile(session.DatabaseFile(), JetDatabaseFor(JetCalendarCases()[calendar]));
    session.StartProgram();
    QWidget &window = session.Open("Command1");

    Find<QLineEdit>(window, "Text1")->setText(typed);

    QCOMPARE(Lines(*Find<QListView>(window, "List1")), lines);
    QVERIFY(session.Messages().isEmpty());
}

void JetScreens::paschaScreenShowsTheYearsDate() {
    ScreenSession session({}, QDate(2024, 3, 15), ScreenSession::Start::Later);
    JetWriter::WriteFile(session.DatabaseFile(), JetDatabaseFor(JetCalendarCases().first()));
    session.StartProgram();

    QWidget &window = session.Open("Command4");

    QCOMPARE(Lines(*Find<QListView>(window, "List1")), QStringList{"05 / 05 /  2024"});
}

SCREEN_TEST_MAIN(JetScreens)
#include "tst_jet_screens.moc"
