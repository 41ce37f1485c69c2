#include "common_dialog.h"

#include "dialog_settings.h"
#include "file_format.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <stdexcept>

namespace {

// The type column names a calendar file's format by its first bytes: the system's file types
// take every .mdb file for a Jet database, SQLite calendars included.
class CalendarFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override {
        if (!info.isFile() || info.suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) != 0)
            return QFileIconProvider::type(info);
        try {
            switch (Engine::DetectFileFormat(info.absoluteFilePath())) {
            case Engine::FileFormat::SQLite:
            case Engine::FileFormat::SQLiteInWalMode:
                return QStringLiteral("SQLite database");
            case Engine::FileFormat::Jet:
                return QStringLiteral("Jet database");
            case Engine::FileFormat::Unrecognized:
                break;
            }
            return QStringLiteral("Unrecognized format");
        } catch (const std::runtime_error &) {
            return QStringLiteral("Unreadable file");
        }
    }
};

// The calendars' names differ only near their ends (the Greek and the Russian Old Calendar
// files), so the name column is widened to the longest name in the folder the dialog opens in,
// and the dialog with it, as far as the screen allows.
void FitNamesOf(QFileDialog &dialog, const QString &folder) {
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (view == nullptr)
        return;
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const QString &name : QDir(folder).entryList(dialog.nameFilters(), QDir::Files))
        widest = std::max(widest, metrics.horizontalAdvance(name));
    // The item's padding and the tree's indentation, which the style gives no metric for.
    constexpr int padding = 24;
    const int iconAndMargins = view->iconSize().width() +
                               3 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                               padding;
    QHeaderView *header = view->header();
    const int growth = widest + iconAndMargins - header->sectionSize(0);
    if (growth <= 0)
        return;
    header->resizeSection(0, header->sectionSize(0) + growth);
    QSize size = dialog.size().expandedTo(dialog.sizeHint());
    size.rwidth() += growth;
    if (const QScreen *screen = dialog.screen())
        size.setWidth(std::min(size.width(), screen->availableGeometry().width()));
    dialog.resize(size);
}

} // namespace

CommonDialog1::CommonDialog1(QObject *owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

void CommonDialog1::ShowOpen() {
    // Qt's own dialog, not the desktop's: it shows the bare filter text as its description and
    // behaves the same on every desktop.
    const QString folder = QDir::currentPath();
    const NoDialogSettings noSettings;
    CalendarFileTypes fileTypes;
    QFileDialog dialog(nullptr, DialogTitle, folder, Filter);
    dialog.setObjectName(QStringLiteral("LocateDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&fileTypes);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    FitNamesOf(dialog, folder);
    // The path in the system's own form, as the user sees it elsewhere (C:\... on Windows).
    FileName = dialog.exec() == QDialog::Accepted
                   ? QDir::toNativeSeparators(dialog.selectedFiles().value(0))
                   : QString();
}
