// Every window against its table: title, client size, colour, centring, and each control's kind,
// place, caption, tooltip, font, border, tab order and first focus.

#include "program_identity.h"
#include "screen_session.h"
#include "wrapping_button.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {

// The window a main-screen button opens; "" is the main screen itself.
QWidget &WindowFor(ScreenSession &session, const QString &opener) {
    if (opener.isEmpty())
        return session.Main();
    return session.Open(qPrintable(opener));
}

QString Caption(QWidget &control) {
    if (auto *button = qobject_cast<QAbstractButton *>(&control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(&control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(&control))
        return edit->text();
    return {};
}

QStringList TabChain(QWidget &window) {
    QStringList chain;
    QWidget *control = window.focusWidget();
    do {
        if (control->focusPolicy() & Qt::TabFocus)
            chain << control->objectName();
        control = control->nextInFocusChain();
    } while (control != window.focusWidget());
    return chain;
}

const CalendarFixture empty;

} // namespace

class WindowTables : public QObject {
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void windows_data();
    void windows();
    void buttonCaptionsShowInFull();
    void programNamesItselfAndItsDesktopEntry();
};

void WindowTables::controls_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<double>("points"); // 0: the control sets no font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("look"); // labels: "box", "box centred" or "plain"

    const auto row = [](const char *tag, const char *opener, const char *name, const char *kind,
                        QRect pixels, const char *caption, const char *tooltip, double points,
                        bool bold, const char *look = "") {
        QTest::newRow(tag) << QString(opener) << QString(name) << QString(kind) << pixels
                           << QString::fromUtf8(caption) << QString::fromUtf8(tooltip) << points
                           << bold << QString(look);
    };
    const double small = 8.25, list = 9.75, normal = 13.5, title = 18;

    row("main Command1", "", "Command1", "QPushButton", {48, 177, 187, 46},
        "Search by Saint  &Name for Feast days ", "Search for the feast day of a Saint", small,
        true);
    row("main Command2", "", "Command2", "QPushButton", {48, 234, 187, 46},
        "Search by  &Date for  Feast Day", "Search for which Saint's  feast day it is", small,
        true);
    row("main Command3", "", "Command3", "QPushButton", {249, 177, 187, 46}, "&Quit", "", small,
        true);
    row("main Command4", "", "Command4", "QPushButton", {450, 177, 187, 46}, "&Pascha",
        "Search for when its Pascha ", small, true);
    row("main Command5", "", "Command5", "QPushButton", {450, 234, 187, 46}, "&Western Easter",
        "Search for when its Easter for the Western Churches", small, true);

    row("Form1 Label2", "Command1", "Label2", "QLabel", {21, 6, 646, 31},
        "Search for the feast day of a Saint", "", title, true, "box centred");
    row("Form1 Command1", "Command1", "Command1", "QPushButton", {21, 57, 109, 28}, "&Search", "",
        normal, true);
    row("Form1 Command2", "Command1", "Command2", "QPushButton", {165, 57, 109, 28}, "&Exit", "",
        normal, true);
    row("Form1 Label3", "Command1", "Label3", "QLabel", {300, 57, 148, 25}, "Name to search", "",
        normal, true, "plain");
    row("Form1 Text1", "Command1", "Text1", "QLineEdit", {456, 57, 211, 28}, "", "", small, false);
    row("Form1 List1", "Command1", "List1", "QListView", {21, 96, 649, 164}, "", "", list, true);

    row("Form2 Label2", "Command2", "Label2", "QLabel", {15, 12, 646, 31},
        "Search for which Saint's  feast day it is", "", title, true, "box centred");
    row("Form2 Command1", "Command2", "Command1", "QPushButton", {15, 60, 109, 28}, "&Search", "",
        normal, true);
    row("Form2 Command2", "Command2", "Command2", "QPushButton", {141, 60, 109, 28}, "&Exit", "",
        normal, true);
    row("Form2 Label4", "Command2", "Label4", "QLabel", {282, 60, 40, 28}, "Day", "", normal, true,
        "plain");
    row("Form2 VScroll1", "Command2", "VScroll1", "QScrollBar", {324, 60, 16, 28}, "", "", 0,
        false);
    row("Form2 Label1", "Command2", "Label1", "QLabel", {342, 60, 31, 28}, "15", "", normal, true,
        "box");
    row("Form2 Label5", "Command2", "Label5", "QLabel", {414, 60, 58, 28}, "Month", "", normal,
        true, "plain");
    row("Form2 VScroll2", "Command2", "VScroll2", "QScrollBar", {474, 60, 16, 28}, "", "", 0,
        false);
    row("Form2 Label3", "Command2", "Label3", "QLabel", {492, 60, 31, 28}, "3", "", normal, true,
        "box");
    row("Form2 Command3", "Command2", "Command3", "QPushButton", {552, 60, 109, 28}, "&Today", "",
        normal, true);
    row("Form2 List1", "Command2", "List1", "QListView", {15, 102, 649, 164}, "", "", list, true);

    row("Form3 Label2", "Command4", "Label2", "QLabel", {24, 24, 646, 31},
        "Search for when its Pascha ", "Search for when its Pascha ", title, true, "box centred");
    row("Form3 List1", "Command4", "List1", "QListView", {60, 87, 229, 20}, "", "", list, true);
    row("Form3 Label4", "Command4", "Label4", "QLabel", {438, 87, 55, 28}, "Year", "", normal, true,
        "plain");
    row("Form3 VScroll1", "Command4", "VScroll1", "QScrollBar", {495, 87, 19, 28}, "", "", 0,
        false);
    row("Form3 Label1", "Command4", "Label1", "QLabel", {513, 87, 61, 28}, "2024", "", normal, true,
        "box");
    row("Form3 Command3", "Command4", "Command3", "QPushButton", {438, 135, 136, 28}, "&This Year",
        "", normal, true);
    row("Form3 Command2", "Command4", "Command2", "QPushButton", {438, 183, 136, 28}, "&Exit", "",
        normal, true);

    row("Form4 Label2", "Command5", "Label2", "QLabel", {27, 18, 646, 31},
        "Search for when its Easter for the Western Churches", "", title, true, "box centred");
    row("Form4 List1", "Command5", "List1", "QListView", {63, 81, 229, 20}, "", "", list, true);
    row("Form4 Label4", "Command5", "Label4", "QLabel", {441, 81, 55, 28}, "Year", "", normal, true,
        "plain");
    row("Form4 VScroll1", "Command5", "VScroll1", "QScrollBar", {498, 81, 19, 28}, "", "", 0,
        false);
    row("Form4 Label1", "Command5", "Label1", "QLabel", {516, 81, 61, 28}, "2024", "", normal, true,
        "box");
    row("Form4 Command3", "Command5", "Command3", "QPushButton", {441, 129, 136, 28}, "&This Year",
        "", normal, true);
    row("Form4 Command2", "Command5", "Command2", "QPushButton", {441, 177, 136, 28}, "&Exit", "",
        normal, true);
}

void WindowTables::controls() {
    QFETCH(QString, opener);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, pixels);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, look);

    ScreenSession session(empty);
    QWidget &window = WindowFor(session, opener);
    QWidget *control = Find<QWidget>(window, qPrintable(name));

    QVERIFY2(control->inherits(qPrintable(kind)), control->metaObject()->className());
    QCOMPARE(control->geometry(), pixels);
    QCOMPARE(Caption(*control), caption);
    QCOMPARE(control->toolTip(), tooltip);
    if (points > 0) {
        QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    }
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->frameShape() == QFrame::Box, look.startsWith("box"));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 look.endsWith("centred") ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

void WindowTables::windows_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabOrder"); // the first has the focus at the first showing

    QTest::newRow("FrmMain") << ""
                             << "FrmMain"
                             << "FnrMain"
                             << QStringList{"Command1", "Command2", "Command3", "Command4",
                                            "Command5"};
    QTest::newRow("Form1") << "Command1"
                           << "Form1"
                           << "Form1" << QStringList{"Text1", "Command1", "List1", "Command2"};
    QTest::newRow("Form2") << "Command2"
                           << "Form2"
                           << "Form2" << QStringList{"Command2", "List1",    "Command1",
                                                     "VScroll1", "VScroll2", "Command3"};
    QTest::newRow("Form3") << "Command4"
                           << "Form3"
                           << "Form3" << QStringList{"Command3", "VScroll1", "List1", "Command2"};
    QTest::newRow("Form4") << "Command5"
                           << "Form4"
                           << "Form4" << QStringList{"Command2", "List1", "VScroll1", "Command3"};
}

void WindowTables::windows() {
    QFETCH(QString, opener);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QStringList, tabOrder);

    ScreenSession session(empty);
    QWidget &window = WindowFor(session, opener);

    QCOMPARE(window.objectName(), name);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.size(), QSize(694, 301));
    for (const int size : {16, 32}) {
        QVERIFY(!window.windowIcon().pixmap(size).isNull());
        QCOMPARE(window.windowIcon().pixmap(size).toImage(),
                 BuiltInProgramIcon().pixmap(size).toImage());
    }
    QCOMPARE(window.palette().color(QPalette::Window), QColor(255, 128, 128));
    QCOMPARE(window.grab().toImage().pixelColor(2, 2), QColor(255, 128, 128));
    QVERIFY(qAbs(window.geometry().center().x() -
                 window.screen()->availableGeometry().center().x()) <= 1);
    QVERIFY(qAbs(window.geometry().center().y() -
                 window.screen()->availableGeometry().center().y()) <= 1);
    QCOMPARE(window.focusWidget()->objectName(), tabOrder.first());
    QCOMPARE(TabChain(window), tabOrder);
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }

    const QRect firstControl = Find<QWidget>(window, qPrintable(tabOrder.first()))->geometry();
    window.resize(900, 500);
    QCOMPARE(Find<QWidget>(window, qPrintable(tabOrder.first()))->geometry(), firstControl);
}

void WindowTables::programNamesItselfAndItsDesktopEntry() {
    QCOMPARE(QGuiApplication::applicationName(), "Kelvaran");
    QCOMPARE(QGuiApplication::applicationVersion(), KELVARAN_VERSION);
    QCOMPARE(QGuiApplication::desktopFileName(), "org.kelvaran.Kelvaran");
}

void WindowTables::buttonCaptionsShowInFull() {
    ScreenSession session(empty);
    QList<QWidget *> windows{&session.Main()};
    for (const char *opener : {"Command1", "Command2", "Command4", "Command5"}) {
        windows << &session.Open(opener);
        session.Exit(*windows.last());
    }
    for (QWidget *window : windows)
        for (auto *button : window->findChildren<WrappingButton *>()) {
            const QRect room = button->CaptionRect();
            const QRect needed = button->fontMetrics().boundingRect(
                room, WrappingButton::CaptionFlags, button->text());
            QVERIFY2(room.contains(needed),
                     qPrintable(window->objectName() + ' ' + button->text()));
        }
}

SCREEN_TEST_MAIN(WindowTables)
#include "tst_window_tables.moc"
