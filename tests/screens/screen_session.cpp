#include "screen_session.h"

#include "accessibility.h"
#include "configuration_folder.h"
#include "module1.h"
#include "program_identity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

int RunScreenTest(int argc, char **argv, QObject &test) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QLocale::setDefault(QLocale::c());
    // The runtime folder that Qt makes where the session has none goes to a folder of the test's
    // own, removed at its end.
    QTemporaryDir runtime;
    if (!runtime.isValid())
        qFatal("no temporary folder");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    IdentifyProgram();
    InstallAccessibility();
    return QTest::qExec(&test, argc, argv);
}

ScreenSession::ScreenSession(const CalendarFixture &fixture, QDate startDate, Start start)
    : today(startDate)
    , previousFolder(QDir::currentPath()) {
    if (!folder.isValid())
        qFatal("no temporary folder");
    QDir::setCurrent(folder.path());
    UseConfigurationFolder(folder.filePath("config"));
    Module1::ResetForTesting();
    WriteCalendarDatabase(DatabaseFile(), fixture);
    // Made beforehand, so that the configuration written at the start is no change beside the
    // calendar.
    QDir(folder.path()).mkpath("config");
    prompts.chosenFile = DatabaseFile();
    prompts.whileMessageShown = [this] { lookups << DescribeLastQuery(); };
    installed = std::make_unique<ScopedPrompts>(prompts);
    mainScreen = std::make_unique<FrmMain>([this] { return this->today; });
    if (start == Start::Now)
        StartProgram();
}

void ScreenSession::StartProgram() {
    KeepFolderAsItIs();
    mainScreen->ShowScreen();
    Activate(*mainScreen);
}

void ScreenSession::KeepFolderAsItIs() {
    besideCalendar.emplace(folder.path());
}

ScreenSession::~ScreenSession() {
    mainScreen.reset();
    installed.reset();
    Module1::ResetForTesting();
    QDir::setCurrent(previousFolder);
    // A session whose program never started did no lookup.
    if (const QStringList changes = besideCalendar ? besideCalendar->ChangesNow() : QStringList();
        !changes.isEmpty())
        QTest::qFail(qPrintable("beside the calendar: " + changes.join(", ")), __FILE__, __LINE__);
}

QWidget &ScreenSession::Open(const char *mainButton) {
    Find<QPushButton>(*mainScreen, mainButton)->click();
    const QList<QWidget *> visible = VisibleWindows();
    if (visible.size() != 1)
        qFatal("%lld windows visible after %s", qlonglong(visible.size()), mainButton);
    Activate(*visible.first());
    return *visible.first();
}

QWidget &ScreenSession::Window(const QString &opener) {
    return opener.isEmpty() ? Main() : Open(qPrintable(opener));
}

void AddRowPerWindow() {
    QTest::addColumn<QString>("opener");
    QTest::newRow("FrmMain") << "";
    QTest::newRow("Form1") << "Command1";
    QTest::newRow("Form2") << "Command2";
    QTest::newRow("Form3") << "Command4";
    QTest::newRow("Form4") << "Command5";
}

void ScreenSession::Exit(QWidget &screen) {
    Find<QPushButton>(screen, "Command2")->click();
}

QStringList ScreenSession::TakeLookups() {
    QStringList taken;
    taken.swap(lookups);
    return taken;
}

void Activate(QWidget &window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("%s did not become active", qPrintable(window.objectName()));
}

QStringList Lines(const QListView &list) {
    QStringList lines;
    const QAbstractItemModel &rows = *list.model();
    for (int row = 0; row < rows.rowCount(); ++row)
        lines << rows.index(row, 0).data().toString();
    return lines;
}

QList<QWidget *> VisibleWindows() {
    QList<QWidget *> visible;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            visible << window;
    return visible;
}

QString DescribeLastQuery() {
    static const QRegularExpression date(QStringLiteral("Day=(\\d+) +AND Month=(\\d+)"));
    static const QRegularExpression year(QStringLiteral("Year=(\\d+)"));
    if (const auto match = date.match(Module1::QuerySql); match.hasMatch())
        return match.captured(1) + '/' + match.captured(2);
    if (const auto match = year.match(Module1::QuerySql); match.hasMatch())
        return match.captured(1);
    return QStringLiteral("name");
}
