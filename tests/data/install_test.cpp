// The install rules: the installed tree is complete, and its desktop entry and metainfo pass the
// freedesktop and AppStream checks.

#include "installed_tree.h"
#include "run_command.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(InstallTest, InstallsIntoAPrefixWithValidDesktopEntryAndMetainfo) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString prefix = scratch.filePath("prefix");
    const auto install = RunCommand(
        {KELVARAN_CMAKE, "--install", KELVARAN_BUILD_DIR, "--prefix", prefix.toStdString()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    ExpectInstalledTree(prefix, prefix);

    const QDir tree(prefix);
    const auto desktop = RunCommand(
        {"desktop-file-validate", tree.filePath(Installed::kDesktopEntry).toStdString()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const auto metainfo = RunCommand({"appstreamcli", "validate", "--no-net",
                                      tree.filePath(Installed::kMetainfo).toStdString()});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
}

} // namespace
