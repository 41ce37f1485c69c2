// A failure in any kind of reaction is caught where Qt called the screen: shown in the program's
// message box, and the program ends with exit code 1. Were one to cross Qt's event delivery
// instead, it would leave the event loop and fail the test.

#include "failure_guard.h"
#include "screen_session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

const CalendarFixture calendar{{{15, 3, "Aristobulus"}}, {{5, 5, 2024}}, {{31, 3, 2024}}};

// Answers every message box as it opens, and keeps what each said.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->windowTitle() + ": " + box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer.start();
    }
    QStringList texts;

private:
    QTimer timer;
};

// Runs the event loop with the action in it until the program ends itself; gives the exit code.
int ExitCodeAfter(const std::function<void()> &action) {
    QTimer::singleShot(0, qApp, action);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(-1); });
    return QApplication::exec();
}

void ReplaceWithGarbage(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write("neither SQLite nor Jet") < 0)
        qFatal("cannot overwrite %s", qPrintable(path));
}

} // namespace

class Failures : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetFailureGuardForTesting(); }
    void cleanup() { ResetFailureGuardForTesting(); }
    void failureIsShownAndEndsTheProgram_data();
    void failureIsShownAndEndsTheProgram();
};

void Failures::failureIsShownAndEndsTheProgram_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("reaction");
    QTest::newRow("button") << "Command1"
                            << "Command1 click";
    QTest::newRow("text change") << "Command1"
                                 << "Text1 change";
    QTest::newRow("bar change") << "Command2"
                                << "VScroll1 change";
    QTest::newRow("label click") << "Command4"
                                 << "Label1 click";
    QTest::newRow("Form_Load") << "Command5"
                               << "Form_Load";
}

void Failures::failureIsShownAndEndsTheProgram() {
    QFETCH(QString, opener);
    QFETCH(QString, reaction);
    ScreenSession session(calendar);
    QWidget *screen = nullptr;
    if (reaction != "Form_Load")
        screen = &session.Open(qPrintable(opener));
    ReplaceWithGarbage(session.DatabaseFile());
    session.KeepFolderAsItIs();
    MessageBoxAnswerer answerer;

    const int exitCode = ExitCodeAfter([&] {
        if (reaction == "Command1 click")
            Find<QPushButton>(*screen, "Command1")->click();
        else if (reaction == "Text1 change")
            QTest::keyClicks(Find<QLineEdit>(*screen, "Text1"), "Ar");
        else if (reaction == "VScroll1 change")
            Find<QScrollBar>(*screen, "VScroll1")
                ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else if (reaction == "Label1 click")
            QTest::mouseClick(Find<QWidget>(*screen, "Label1"), Qt::LeftButton);
        else
            Find<QPushButton>(session.Main(), qPrintable(opener))->click();
    });

    QCOMPARE(exitCode, 1);
    QCOMPARE(answerer.texts,
             QStringList{"Kelvaran: Could not open the calendar database '" +
                         session.DatabaseFile() +
                         "': Unrecognized database format\n\nThe calendar's location is kept in '" +
                         Module1::ConfigurationFilePath() +
                         "'; delete that file to choose another calendar at the next start."});
    if (reaction == "Form_Load")
        QVERIFY(VisibleWindows().isEmpty());
}

SCREEN_TEST_MAIN(Failures)
#include "tst_failures.moc"
