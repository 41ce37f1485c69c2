// The Debian package as users get it, built from this tree by tools/build-package (which also
// holds it to lintian): installed under /usr, depending on what it links, its binaries stripped
// and their debug information in the -dbgsym package.

#include "installed_tree.h"
#include "run_command.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

QString BuildId(const QString &binary) {
    for (const QString &line : Lines(RunCommand({"readelf", "-n", binary.toStdString()}).output))
        if (line.trimmed().startsWith("Build ID:"))
            return line.section(':', 1).trimmed();
    return "no build id in " + binary;
}

bool HasDebugInformation(const QString &binary) {
    return QString::fromStdString(RunCommand({"objdump", "-h", binary.toStdString()}).output)
        .contains(".debug_info");
}

class DebianPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        const QDir packages(QStringLiteral(KELVARAN_PACKAGE_DIR));
        const QStringList program = packages.entryList({"kelvaran_*.deb"});
        const QStringList debug = packages.entryList({"kelvaran-dbgsym_*.deb"});
        ASSERT_EQ(program.size(), 1) << packages.path().toStdString();
        ASSERT_EQ(debug.size(), 1) << packages.path().toStdString();
        deb = packages.filePath(program.front()).toStdString();
        unpack(deb, root);
        unpack(packages.filePath(debug.front()).toStdString(), debugRoot);
    }

    void unpack(const std::string &package, const QString &into) const {
        const auto unpacked = RunCommand({"dpkg-deb", "--extract", package, into.toStdString()});
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
    }

    QTemporaryDir scratch;
    std::string deb;
    const QString root = scratch.filePath("root");
    const QString debugRoot = scratch.filePath("debug");
};

// Depends names the packages of the libraries that the program and the reader link, and those
// that they use without linking: the platform and SVG plugins and the font.
TEST_F(DebianPackageTest, InstallsUnderUsrWithItsManualAndDependsOnWhatItUses) {
    ExpectInstalledTree(root + "/usr", "/usr");
    EXPECT_TRUE(QFileInfo::exists(root + "/usr/share/man/man1/kelvaran.1.gz"));
    EXPECT_TRUE(QFileInfo::exists(root + "/usr/share/doc/kelvaran/copyright"));

    QSet<QString> expected = {"qt6-qpa-plugins", "libqt6svg6", "fonts-liberation2"};
    for (const QString &binary : Installed::kBinaries)
        expected.unite(PackagesOfLinkedLibraries(root + "/usr/" + binary));
    const auto depends = RunCommand({"dpkg-deb", "--field", deb, "Depends"});
    EXPECT_EQ(Listed(DependedPackages(depends.output)), Listed(expected)) << depends.output;
}

TEST_F(DebianPackageTest, BinariesAreStrippedAndTheirDebugInformationIsInDbgsym) {
    for (const QString &binary : Installed::kBinaries) {
        SCOPED_TRACE(binary.toStdString());
        const QString installed = root + "/usr/" + binary;
        EXPECT_FALSE(HasDebugInformation(installed));
        const QString id = BuildId(installed);
        const QString debug =
            debugRoot + "/usr/lib/debug/.build-id/" + id.left(2) + "/" + id.mid(2) + ".debug";
        ASSERT_TRUE(QFileInfo::exists(debug)) << debug.toStdString();
        EXPECT_TRUE(HasDebugInformation(debug));
    }
}

} // namespace
