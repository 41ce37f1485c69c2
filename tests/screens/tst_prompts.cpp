// The real prompts: the locate dialog and the message box, inspected while they are open.

#include "bundled_editions.h"
#include "common_dialog.h"
#include "failure_guard.h"
#include "screen_prompts.h"
#include "screen_session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Runs check on the modal window once it is open, then lets close end it.
template <class Modal>
void WhileOpen(const std::function<void(Modal &)> &check,
               const std::function<void(Modal &)> &close) {
    QTimer::singleShot(0, qApp, [check, close] {
        auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget());
        if (!modal)
            qFatal("no modal window open");
        check(*modal);
        close(*modal);
    });
}

} // namespace

class Prompts : public QObject {
    Q_OBJECT
private slots:
    void locateDialogOpensAnExistingFileFromTheCurrentFolder();
    void cancelledLocateDialogGivesNoName();
    void locateDialogShowsEveryBundledCalendarInFullAndByItsFormat();
    void messageBoxHasTheProgramsTitleAndOnlyOk();
    void busyWorkShowsTheWaitCursorUntilItEnds();
};

void Prompts::locateDialogOpensAnExistingFileFromTheCurrentFolder() {
    ScreenSession session(CalendarFixture{}, QDate(2024, 3, 15), ScreenSession::Start::Later);
    ScreenPrompts prompts(session.Main().LocateDialog());
    QString title, folder, filterShown;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhileOpen<QFileDialog>(
        [&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            folder = dialog.directory().absolutePath();
            mode = dialog.fileMode();
            filterShown = dialog.findChild<QComboBox *>("fileTypeCombo")->currentText();
        },
        [&](QFileDialog &dialog) {
            dialog.selectFile(session.DatabaseFile());
            static_cast<QDialog &>(dialog).accept(); // as the Open button does
        });

    const QString chosen = prompts.ChooseDatabaseFile("Locate it", "*.mdb");

    QCOMPARE(title, "Locate it");
    QCOMPARE(folder, QDir(session.FolderPath()).absolutePath());
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(filterShown, "*.mdb");
    QCOMPARE(chosen, QDir::toNativeSeparators(session.DatabaseFile()));
    QCOMPARE(session.Main().LocateDialog().FileName,
             QDir::toNativeSeparators(session.DatabaseFile()));
}

void Prompts::cancelledLocateDialogGivesNoName() {
    ScreenSession session(CalendarFixture{}, QDate(2024, 3, 15), ScreenSession::Start::Later);
    ScreenPrompts prompts(session.Main().LocateDialog());
    WhileOpen<QFileDialog>([](QFileDialog &) {}, [](QFileDialog &dialog) { dialog.reject(); });

    QVERIFY(prompts.ChooseDatabaseFile("Locate it", "*.mdb").isEmpty());
}

// The bundled calendars differ only near the ends of their names; each shows in full, and as
// what it is rather than what its extension once meant.
void Prompts::locateDialogShowsEveryBundledCalendarInFullAndByItsFormat() {
    ScreenSession session(CalendarFixture{}, QDate(2024, 3, 15), ScreenSession::Start::Later);
    // The build names the calendars without a drive, which the dialog's model gives every path
    // on Windows.
    const auto pathOf = [](const BundledCalendars::Edition &edition) {
        return QFileInfo(QString::fromUtf8(edition.path)).absoluteFilePath();
    };
    const QString bundled = QFileInfo(pathOf(BundledCalendars::kEditions[0])).path();
    QDir::setCurrent(bundled);
    ScreenPrompts prompts(session.Main().LocateDialog());
    QStringList cutShort, types;
    bool loaded = false;
    WhileOpen<QFileDialog>(
        [&](QFileDialog &dialog) {
            auto *view = dialog.findChild<QTreeView *>("treeView");
            auto *model = qobject_cast<QFileSystemModel *>(view->model());
            const int shown = int(std::size(BundledCalendars::kEditions));
            loaded =
                QTest::qWaitFor([&] { return model->rowCount(model->index(bundled)) >= shown; });
            const int nameColumnEnd =
                view->header()->sectionPosition(0) + view->header()->sectionSize(0);
            for (const auto &edition : BundledCalendars::kEditions) {
                const QString name = QFileInfo(pathOf(edition)).fileName();
                const QModelIndex index = model->index(pathOf(edition));
                const int textEnd = view->visualRect(index).left() + view->iconSize().width() +
                                    view->fontMetrics().horizontalAdvance(name);
                if (textEnd > nameColumnEnd || nameColumnEnd > view->viewport()->width())
                    cutShort << name;
                types << index.siblingAtColumn(2).data().toString();
            }
        },
        [](QFileDialog &dialog) { dialog.reject(); });

    prompts.ChooseDatabaseFile("Locate it", "*.mdb");

    QVERIFY(loaded);
    QCOMPARE(cutShort, QStringList());
    types.removeDuplicates();
    QCOMPARE(types, QStringList{"SQLite database"});
}

void Prompts::messageBoxHasTheProgramsTitleAndOnlyOk() {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    WhileOpen<QMessageBox>(
        [&](QMessageBox &box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = box.standardButtons();
        },
        [](QMessageBox &box) { box.button(QMessageBox::Ok)->click(); });

    ShowKelvaranMessage("<b>unable to open database file</b>");

    QCOMPARE(title, "Kelvaran");
    QCOMPARE(text, "<b>unable to open database file</b>");
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::Ok);
}

SCREEN_TEST_MAIN(Prompts)
void Prompts::busyWorkShowsTheWaitCursorUntilItEnds() {
    ScreenSession session(CalendarFixture{}, QDate(2024, 3, 15), ScreenSession::Start::Later);
    ScreenPrompts prompts(session.Main().LocateDialog());
    prompts.ShowBusy(true);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    prompts.ShowBusy(false);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

#include "tst_prompts.moc"
