#include "screen_session.h"

#include "accessibility.h"
#include "module1.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

int RunScreenTest(int argc, char **argv, QObject &test) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QLocale::setDefault(QLocale::c());
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    InstallAccessibility();
    return QTest::qExec(&test, argc, argv);
}

ScreenSession::ScreenSession(const CalendarFixture &fixture, QDate startDate, Start start)
    : today(startDate)
    , previousFolder(QDir::currentPath()) {
    if (!folder.isValid())
        qFatal("no temporary folder");
    QDir::setCurrent(folder.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath("config")));
    Module1::ResetForTesting();
    WriteCalendarDatabase(DatabaseFile(), fixture);
    prompts.chosenFile = DatabaseFile();
    prompts.whileMessageShown = [this] { lookups << DescribeLastQuery(); };
    installed = std::make_unique<ScopedPrompts>(prompts);
    mainScreen = std::make_unique<FrmMain>([this] { return this->today; });
    if (start == Start::Now)
        StartProgram();
}

void ScreenSession::StartProgram() {
    mainScreen->ShowScreen();
    Activate(*mainScreen);
}

ScreenSession::~ScreenSession() {
    mainScreen.reset();
    installed.reset();
    Module1::ResetForTesting();
    QDir::setCurrent(previousFolder);
}

QWidget &ScreenSession::Open(const char *mainButton) {
    Find<QPushButton>(*mainScreen, mainButton)->click();
    const QList<QWidget *> visible = VisibleWindows();
    if (visible.size() != 1)
        qFatal("%lld windows visible after %s", qlonglong(visible.size()), mainButton);
    Activate(*visible.first());
    return *visible.first();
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

QStringList Lines(const QListWidget &list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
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
