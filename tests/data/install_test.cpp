// The install rules and the Debian package: every bundled calendar lands where the desktop
// entry's Path= points, and the desktop entry and metainfo pass the freedesktop and AppStream
// checks.

#include "bundled_editions.h"
#include "run_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

const QString kDesktopEntry =
    QStringLiteral(KELVARAN_DATA_DIR "/applications/org.kelvaran.Kelvaran.desktop");
const QString kMetainfo =
    QStringLiteral(KELVARAN_DATA_DIR "/metainfo/org.kelvaran.Kelvaran.metainfo.xml");
const QString kIcon =
    QStringLiteral(KELVARAN_DATA_DIR "/icons/hicolor/scalable/apps/org.kelvaran.Kelvaran.svg");
const QString kProgram = QStringLiteral(KELVARAN_BIN_DIR "/kelvaran");
const QString kJetReader = QStringLiteral(KELVARAN_LIBEXEC_DIR "/kelvaran/kelvaran-jetreader");

QByteArray ReadBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ReadText(const QString &path) {
    return QString::fromUtf8(ReadBytes(path));
}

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

QStringList Lines(const std::string &output) {
    return QString::fromStdString(output).split('\n', Qt::SkipEmptyParts);
}

// The package that holds a file, as dpkg knows it; on a merged /usr a library found under /lib
// belongs to its package under /usr/lib, or the other way round.
QString OwningPackage(const QString &path) {
    const QString other = path.startsWith("/usr/") ? path.mid(4) : "/usr" + path;
    for (const QString &candidate : {path, other}) {
        const auto search = RunCommand({"dpkg", "-S", candidate.toStdString()});
        if (search.exitCode == 0)
            return Lines(search.output).constFirst().section(':', 0, 0);
    }
    return "no package holds " + path;
}

// The packages of the libraries the binary names itself (not those they bring in).
QSet<QString> PackagesOfLinkedLibraries(const QString &binary) {
    QSet<QString> needed;
    for (const QString &line : Lines(RunCommand({"objdump", "-p", binary.toStdString()}).output))
        if (line.trimmed().startsWith("NEEDED"))
            needed << line.trimmed().section(' ', -1);
    QSet<QString> packages;
    for (const QString &line : Lines(RunCommand({"ldd", binary.toStdString()}).output)) {
        const QStringList parts = line.trimmed().split(' ');
        if (parts.size() >= 3 && parts[1] == "=>" && needed.contains(parts[0]))
            packages << OwningPackage(parts[2]);
    }
    if (packages.isEmpty())
        packages << "no linked library found in " + binary;
    return packages;
}

// The package names of a Depends field, without their versions.
QSet<QString> DependedPackages(const std::string &field) {
    QSet<QString> packages;
    for (const QString &entry : QString::fromStdString(field).split(','))
        packages << entry.trimmed().section(' ', 0, 0);
    return packages;
}

std::string Listed(const QSet<QString> &names) {
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return sorted.join(", ").toStdString();
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.isValid()); }

    // Checks the installed tree under root, whose files name themselves under prefix.
    void expectInstalledTree(const QString &root, const QString &prefix) const {
        const QDir tree(root);
        for (const auto &edition : BundledCalendars::kEditions) {
            const QFileInfo built(QString::fromUtf8(edition.path));
            EXPECT_EQ(
                QFileInfo(tree.filePath(KELVARAN_DATA_DIR "/kelvaran/" + built.fileName())).size(),
                built.size())
                << edition.path;
        }
        EXPECT_TRUE(QFileInfo::exists(tree.filePath(kIcon)));
        EXPECT_TRUE(QFileInfo::exists(tree.filePath(kMetainfo)));
        for (const QString &binary : {kProgram, kJetReader}) {
            EXPECT_TRUE(QFileInfo(tree.filePath(binary)).isExecutable()) << binary.toStdString();
            ExpectNoBuildFolderIn(tree.filePath(binary));
        }
        const QStringList entry = ReadText(tree.filePath(kDesktopEntry)).split('\n');
        EXPECT_TRUE(entry.contains("Path=" + QDir(prefix).filePath(KELVARAN_DATA_DIR "/kelvaran")))
            << entry.join('\n').toStdString();
        EXPECT_TRUE(entry.contains("Exec=" + QDir(prefix).filePath(kProgram)));
    }

    QTemporaryDir scratch;
};

TEST_F(InstallTest, InstallsIntoAPrefixWithValidDesktopEntryAndMetainfo) {
    const QString prefix = scratch.filePath("prefix");
    const auto install = RunCommand(
        {KELVARAN_CMAKE, "--install", KELVARAN_BUILD_DIR, "--prefix", prefix.toStdString()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    expectInstalledTree(prefix, prefix);

    const QDir tree(prefix);
    const auto desktop =
        RunCommand({"desktop-file-validate", tree.filePath(kDesktopEntry).toStdString()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const auto metainfo = RunCommand(
        {"appstreamcli", "validate", "--no-net", tree.filePath(kMetainfo).toStdString()});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
}

// Depends names the packages of the libraries that the program and the reader link, and the
// two that they use without linking.
TEST_F(InstallTest, DebianPackageInstallsUnderUsrAndDependsOnWhatItLinks) {
    const std::string packages = scratch.filePath("packages").toStdString();
    const auto pack = RunCommand({KELVARAN_CPACK, "-G", "DEB", "--config",
                                  KELVARAN_BUILD_DIR "/CPackConfig.cmake", "-B", packages});
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    const QStringList debs = QDir(QString::fromStdString(packages)).entryList({"*.deb"});
    ASSERT_EQ(debs.size(), 1) << pack.output;
    const std::string deb = packages + "/" + debs.front().toStdString();

    const QString root = scratch.filePath("root");
    const auto unpack = RunCommand({"dpkg-deb", "--extract", deb, root.toStdString()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    expectInstalledTree(root + "/usr", "/usr");

    QSet<QString> expected = {"qt6-qpa-plugins", "fonts-liberation2"};
    for (const QString &binary : {kProgram, kJetReader})
        expected.unite(PackagesOfLinkedLibraries(root + "/usr/" + binary));
    const auto depends = RunCommand({"dpkg-deb", "--field", deb, "Depends"});
    EXPECT_EQ(Listed(DependedPackages(depends.output)), Listed(expected)) << depends.output;
}

} // namespace
