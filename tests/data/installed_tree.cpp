#include "installed_tree.h"

#include "bundled_editions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A folder of the machine that built the program, written into it, is a place that may not
// exist, or that another user may fill, where the program runs. The sanitizers write source
// locations of their own into the code they instrument, so only a build without them can be
// checked.
void ExpectNoBuildFolderIn(const QString &binary) {
    if (KELVARAN_SANITIZED)
        return;
    const QByteArray bytes = ReadBytes(binary);
    ASSERT_FALSE(bytes.isEmpty()) << binary.toStdString();
    for (const char *folder : {KELVARAN_SOURCE_DIR, KELVARAN_BUILD_DIR})
        EXPECT_FALSE(bytes.contains(folder)) << binary.toStdString() << " names " << folder;
}

} // namespace

QByteArray ReadBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Lines(const std::string &output) {
    return QString::fromStdString(output).split('\n', Qt::SkipEmptyParts);
}

void ExpectInstalledTree(const QString &root, const QString &prefix) {
    const QDir tree(root);
    for (const auto &edition : BundledCalendars::kEditions) {
        const QFileInfo built(QString::fromUtf8(edition.path));
        EXPECT_EQ(
            QFileInfo(tree.filePath(KELVARAN_DATA_DIR "/kelvaran/" + built.fileName())).size(),
            built.size())
            << edition.path;
    }
    EXPECT_TRUE(QFileInfo::exists(tree.filePath(Installed::kIcon)));
    EXPECT_TRUE(QFileInfo::exists(tree.filePath(Installed::kMetainfo)));
    for (const QString &binary : Installed::kBinaries) {
        EXPECT_TRUE(QFileInfo(tree.filePath(binary)).isExecutable()) << binary.toStdString();
        ExpectNoBuildFolderIn(tree.filePath(binary));
    }
    const QStringList entry =
        QString::fromUtf8(ReadBytes(tree.filePath(Installed::kDesktopEntry))).split('\n');
    EXPECT_TRUE(entry.contains("Path=" + QDir(prefix).filePath(KELVARAN_DATA_DIR "/kelvaran")))
        << entry.join('\n').toStdString();
    EXPECT_TRUE(entry.contains("Exec=" + QDir(prefix).filePath(Installed::kProgram)));
}
