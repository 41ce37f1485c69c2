// The result list as a model: its contract with views, the line, tooltip and spoken words of
// each row, the rows kept while other screens look up, and long rows readable in full.

#include "module1.h"
#include "screen_session.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace {

const QString longText = QStringLiteral(
    "Nicholas of Mytilene, new martyr, with Raphael the priest and Irene the girl, who were "
    "tortured and slain by the Turks on the island of Lesbos, and whose relics were found");
const CalendarFixture calendar{{{16, 1, "Nicholas of Mytilene, new martyr"},
                                {17, 1, "Anthony the Great"},
                                {9, 4, longText},
                                {6, 12, "Nicholas the Wonderworker"},
                                {3, 13, "Row of a month that is none"}},
                               {{12, 4, 2026}},
                               {{5, 4, 2026}}};

struct NameScreen {
    QWidget &window;
    QLineEdit *text = Find<QLineEdit>(window, "Text1");
    QListView *list = Find<QListView>(window, "List1");
};

QString Data(const QListView &list, int row, Qt::ItemDataRole role) {
    return list.model()->index(row, 0).data(role).toString();
}

// Room enough to draw the row's whole line without eliding it: the line and the margins the
// style keeps at either side of an item's text.
int WidthShowingAllOf(const QListView &list, int row) {
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return list.fontMetrics().horizontalAdvance(Data(list, row, Qt::DisplayRole)) + 2 * margin;
}

// Between a list and its model, records the rows whose line, tooltip or spoken words were asked.
class RowsAsked : public QIdentityProxyModel {
public:
    explicit RowsAsked(QListView &list) {
        setSourceModel(list.model());
        list.setModel(this);
    }

    mutable QSet<int> rows;

    QVariant data(const QModelIndex &index, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
};

QSet<int> VisibleRows(const QListView &list) {
    const QRect shown = list.viewport()->rect();
    const int first = list.indexAt(shown.topLeft()).row();
    const QModelIndex lastShown = list.indexAt(shown.bottomLeft());
    const int last = lastShown.isValid() ? lastShown.row() : list.model()->rowCount() - 1;
    QSet<int> rows;
    for (int row = first; row <= last; ++row)
        rows.insert(row);
    return rows;
}

} // namespace

class ResultList : public QObject {
    Q_OBJECT
private slots:
    void keepsTheModelContract();
    void rowsGiveLineTooltipAndSpokenWords();
    void rowsStayWhenAnotherScreenLooksUp();
    void longRowsReadInFullInEveryLookup();
    void onlyTheRowsShownOrReadMakeText();
};

void ResultList::keepsTheModelContract() {
    ScreenSession session(calendar, QDate(2026, 1, 16));
    NameScreen screen{session.Open("Command1")};
    QAbstractItemModelTester tester(screen.list->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *typed : {"", "N", "Nix", "A", ""})
        screen.text->setText(QString::fromLatin1(typed));
    session.Exit(screen.window);
    QWidget &pascha = session.Open("Command4");
    QAbstractItemModelTester yearTester(Find<QListView>(pascha, "List1")->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    Find<QScrollBar>(pascha, "VScroll1")->setValue(2027);
    Find<QScrollBar>(pascha, "VScroll1")->setValue(2026);
}

void ResultList::rowsGiveLineTooltipAndSpokenWords() {
    ScreenSession session(calendar, QDate(2026, 1, 16));
    NameScreen screen{session.Open("Command1")};
    screen.text->setText("N");
    QCOMPARE(Data(*screen.list, 0, Qt::DisplayRole), "16 01 Nicholas of Mytilene, new martyr");
    QCOMPARE(Data(*screen.list, 0, Qt::ToolTipRole), "16 01 Nicholas of Mytilene, new martyr");
    QCOMPARE(Data(*screen.list, 0, Qt::AccessibleTextRole),
             "16 January: Nicholas of Mytilene, new martyr");
    screen.text->setText("R");
    QCOMPARE(Data(*screen.list, 0, Qt::AccessibleTextRole), "03 13 Row of a month that is none");

    session.Exit(screen.window);
    QWidget &pascha = session.Open("Command4");
    const QListView &years = *Find<QListView>(pascha, "List1");
    QCOMPARE(Data(years, 0, Qt::DisplayRole), "12 / 04 /  2026");
    QCOMPARE(Data(years, 0, Qt::ToolTipRole), "12 / 04 /  2026");
    QCOMPARE(Data(years, 0, Qt::AccessibleTextRole), "12 April 2026");
}

void ResultList::rowsStayWhenAnotherScreenLooksUp() {
    ScreenSession session(calendar, QDate(2026, 1, 16));
    NameScreen screen{session.Open("Command1")};
    screen.text->setText("A");
    session.Exit(screen.window);
    session.Exit(session.Open("Command2")); // looks up 16 January
    session.Exit(session.Open("Command5")); // looks up 2026

    QCOMPARE(Lines(*screen.list), QStringList{"17 01 Anthony the Great"});
    QCOMPARE(Data(*screen.list, 0, Qt::AccessibleTextRole), "17 January: Anthony the Great");
}

// The long row is as readable when it stands alone as among short rows, at any scale and in a
// larger font than the lines were first measured in: its item is wide enough for the whole
// line, and the list scrolls far enough to show all of it.
void ResultList::longRowsReadInFullInEveryLookup() {
    ScreenSession session(calendar, QDate(2026, 1, 16));
    NameScreen screen{session.Open("Command1")};
    QListView &list = *screen.list;
    const QFont font = list.font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    for (const auto &[typed, shownIn] : {std::pair{"N", font},
                                         {"Nicholas of Mytilene, new martyr, with", font},
                                         {"N", larger},
                                         {"Nicholas of Mytilene, new martyr, with", larger}}) {
        list.setFont(shownIn);
        screen.text->clear();
        screen.text->setText(QString::fromLatin1(typed));
        list.doItemsLayout();
        const int rows = list.model()->rowCount();
        int widest = 0;
        for (int row = 0; row < rows; ++row) {
            const int needed = WidthShowingAllOf(list, row);
            widest = std::max(widest, needed);
            QVERIFY2(list.visualRect(list.model()->index(row, 0)).width() >= needed,
                     qPrintable(Data(list, row, Qt::DisplayRole)));
        }
        QVERIFY(widest > list.viewport()->width());
        QVERIFY(list.horizontalScrollBar()->maximum() + list.viewport()->width() >= widest);
        QCOMPARE(Data(list, rows == 1 ? 0 : 1, Qt::ToolTipRole), "09 04 " + longText);
    }
}

// A lookup of thousands of rows makes the line and spoken words of the few rows the list shows
// and a screen reader reads, and of the one row the list measures for all; none of the others.
void ResultList::onlyTheRowsShownOrReadMakeText() {
    ScreenSession session({.saint = GeneratedSaintRows(8000)}, QDate(2026, 1, 16));
    NameScreen screen{session.Open("Command1")};
    RowsAsked asked(*screen.list);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(screen.list);
    for (const int scrolledTo : {0, 4321}) {
        screen.text->setText("B"); // every eighth row
        screen.text->clear();      // every row
        QCOMPARE(screen.list->model()->rowCount(), 8000);
        screen.list->scrollTo(screen.list->model()->index(scrolledTo, 0),
                              QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        screen.list->viewport()->repaint();
        const QSet<int> shown = VisibleRows(*screen.list);
        QVERIFY(shown.contains(scrolledTo));
        QVERIFY(shown.size() < 20);
        for (const int row : shown)
            QVERIFY(!spoken->child(row)->text(QAccessible::Name).isEmpty());

        const QSet<int> unseen = QSet<int>(asked.rows).subtract(shown);
        QVERIFY2(unseen.size() <= 1, qPrintable(QStringLiteral("%1 rows").arg(unseen.size())));
        asked.rows.clear();
    }
}

SCREEN_TEST_MAIN(ResultList)
#include "tst_result_list.moc"
