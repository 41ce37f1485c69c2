// The saint name search screen: a lookup at every change of the text, the list refilled in one
// batch, and keys that do nothing.

#include "module1.h"
#include "screen_session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

const CalendarFixture saints{{{6, 1, "Theophany"},
                              {30, 1, "Three Hierarchs"},
                              {1, 1, "Basil the Great"},
                              {7, 7, "Saint's Day"},
                              {25, 3, "Annunciation"},
                              {5, 5, QVariant()},
                              {2, 2, "Meeting of the Lord"}}};
const QStringList everyLine{"01 01 Basil the Great", "06 01 Theophany",
                            "30 01 Three Hierarchs", "02 02 Meeting of the Lord",
                            "25 03 Annunciation",    "07 07 Saint's Day"};

struct NameScreen {
    QWidget &window;
    QLineEdit *text = Find<QLineEdit>(window, "Text1");
    QListView *list = Find<QListView>(window, "List1");
    QPushButton *search = Find<QPushButton>(window, "Command1");
};

} // namespace

class NameSearch : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningSearchesNothing();
    void searchWithEmptyTextListsEveryNamedRow();
    void everyKeystrokeSearches();
    void textMatchingNothingWarnsAtEveryKeystroke();
    void quoteMarkIsTypedText();
    void enterAndEscapeDoNothing();
    void listIsRefilledInOneBatch();
    void selectingALineDoesNothing();
    void reopeningShowsWhatWasLeft();
};

void NameSearch::firstOpeningSearchesNothing() {
    ScreenSession session(saints);

    NameScreen screen{session.Open("Command1")};

    QVERIFY(screen.text->text().isEmpty());
    QCOMPARE(screen.list->model()->rowCount(), 0);
    QCOMPARE(QApplication::focusWidget(), screen.text);
    QVERIFY(session.Messages().isEmpty());
    QVERIFY(Module1::QuerySql.isEmpty());
}

void NameSearch::searchWithEmptyTextListsEveryNamedRow() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};

    screen.search->click();

    QCOMPARE(Lines(*screen.list), everyLine);
}

void NameSearch::everyKeystrokeSearches() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};
    const QList<std::pair<Qt::Key, QStringList>> keystrokes{
        {Qt::Key_T, {"06 01 Theophany", "30 01 Three Hierarchs"}},
        {Qt::Key_H, {"06 01 Theophany", "30 01 Three Hierarchs"}},
        {Qt::Key_R, {"30 01 Three Hierarchs"}},
        {Qt::Key_Backspace, {"06 01 Theophany", "30 01 Three Hierarchs"}},
        {Qt::Key_Backspace, {"06 01 Theophany", "30 01 Three Hierarchs"}},
        {Qt::Key_Backspace, everyLine},
    };

    for (const auto &[key, lines] : keystrokes) {
        QTest::keyClick(screen.text, key);
        QCOMPARE(Lines(*screen.list), lines);
    }
    QVERIFY(session.Messages().isEmpty());
}

void NameSearch::textMatchingNothingWarnsAtEveryKeystroke() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};
    QTest::keyClick(screen.text, Qt::Key_B);
    QCOMPARE(screen.list->model()->rowCount(), 1);
    int linesWhileMessageShown = -1;
    session.prompts.whileMessageShown = [&] {
        linesWhileMessageShown = screen.list->model()->rowCount();
    };

    QTest::keyClick(screen.text, Qt::Key_Z);
    QCOMPARE(session.Messages(), QStringList{Module1::NoMatchMessage});
    QCOMPARE(linesWhileMessageShown, 0);
    QCOMPARE(screen.list->model()->rowCount(), 0);

    QTest::keyClick(screen.text, Qt::Key_Z);
    QCOMPARE(session.Messages().size(), 2);
    QCOMPARE(screen.text->text(), "bzz");
}

void NameSearch::quoteMarkIsTypedText() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};

    QTest::keyClicks(screen.text, "Saint's");

    QCOMPARE(Lines(*screen.list), QStringList{"07 07 Saint's Day"});
    QVERIFY(session.Messages().isEmpty());
}

void NameSearch::enterAndEscapeDoNothing() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};
    QTest::keyClick(screen.text, Qt::Key_Q);
    QCOMPARE(session.Messages().size(), 1);

    QTest::keyClick(screen.text, Qt::Key_Return);
    QTest::keyClick(screen.text, Qt::Key_Enter);
    QTest::keyClick(screen.text, Qt::Key_Escape);
    QTest::qWait(50);
    QCOMPARE(session.Messages().size(), 1);
    QVERIFY(screen.window.isVisible());

    QTest::keyClick(screen.text, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(session.Messages().size(), 2);
    QTest::keyClick(screen.text, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(session.Main().isVisible());
    QVERIFY(!screen.window.isVisible());
}

void NameSearch::listIsRefilledInOneBatch() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};
    QSignalSpy insertions(screen.list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(screen.list->model(), &QAbstractItemModel::modelReset);

    QTest::keyClick(screen.text, Qt::Key_T);
    screen.search->click();

    // Each search empties the list, then gives it every row found at once.
    QCOMPARE(resets.size(), 4);
    QCOMPARE(insertions.size(), 0);
    QCOMPARE(screen.list->model()->rowCount(), 2);
}

void NameSearch::selectingALineDoesNothing() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};
    screen.search->click();
    Module1::QuerySql.clear();

    screen.list->setCurrentIndex(screen.list->model()->index(2, 0));
    QTest::mouseDClick(screen.list->viewport(), Qt::LeftButton, {},
                       screen.list->visualRect(screen.list->model()->index(1, 0)).center());

    QVERIFY(Module1::QuerySql.isEmpty());
    QCOMPARE(Lines(*screen.list), everyLine);
    QVERIFY(screen.text->text().isEmpty());
}

void NameSearch::reopeningShowsWhatWasLeft() {
    ScreenSession session(saints);
    NameScreen screen{session.Open("Command1")};
    QTest::keyClicks(screen.text, "An");
    session.Exit(screen.window);
    Module1::QuerySql.clear();

    session.Open("Command1");

    QCOMPARE(screen.text->text(), "An");
    QCOMPARE(Lines(*screen.list), QStringList{"25 03 Annunciation"});
    QVERIFY(Module1::QuerySql.isEmpty());
}

SCREEN_TEST_MAIN(NameSearch)
#include "tst_name_search.moc"
