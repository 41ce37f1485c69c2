#pragma once

#include "configuration_folder.h"
#include "fixture_database.h"
#include "folder_snapshot.h"
#include "module1.h"
#include "qt_printers.h"
#include "recording_prompts.h"
#include "special_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The text of the database failure that the action throws, or "no failure" when it runs through.
inline QString DatabaseFailureOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const DatabaseFailure &failure) {
        return QString::fromUtf8(failure.what());
    }
    return QStringLiteral("no failure");
}

// Every test starts from a fresh data module, in its own scratch folder, with its own
// configuration folder, and with prompts that answer for the user. Once a test has written its
// calendar files, the scratch folder must stay byte for byte as it is to the test's end.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        UseConfigurationFolder(scratch.filePath("config"));
        Module1::ResetForTesting();
        Module1::SetUserPrompts(&prompts);
        previousDirectory = QDir::currentPath();
    }
    void TearDown() override {
        expectFolderUnchanged();
        Module1::ResetForTesting();
        Module1::SetUserPrompts(nullptr);
        QDir::setCurrent(previousDirectory);
        RemoveFolderTree(scratch.path());
    }

    QString pathOf(const QString &name) const { return scratch.filePath(name); }

    // A folder whose path is far past the 260 characters of Windows' old limit and the 512 bytes
    // that SQLite's own file layer takes.
    QString makeDeepFolder() const {
        QString folder = scratch.path();
        while (folder.size() < 700)
            folder += "/a-folder-with-a-long-name-for-a-deep-path";
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // Writes the fixture and makes it the configured database.
    void useCalendar(const CalendarFixture &fixture, const QString &name = "calendar.mdb") {
        expectFolderUnchanged();
        WriteCalendarDatabase(pathOf(name), fixture);
        useDatabaseFile(pathOf(name));
    }

    // Makes a file the test has written the configured database.
    void useDatabaseFile(const QString &path) {
        Module1::DatabasePath = path;
        keepFolderAsItIs(QFileInfo(path).absolutePath());
    }

    // From now on nothing in the folder may change, until the test ends or calls this again.
    void keepFolderAsItIs(const QString &folder) { besideCalendar.emplace(folder); }

    // Windows lets no program replace or remove a file that another holds open, as the data
    // module holds the calendar of its last lookup: a test that writes one calendar file over
    // another lets go of it first.
    static void letGoOfTheCalendar() { Module1::ResetForTesting(); }

    // A failure of the test if anything changed in the folder since keepFolderAsItIs.
    void expectFolderUnchanged() const {
        if (besideCalendar) {
            EXPECT_EQ(besideCalendar->ChangesNow(), QStringList())
                << "in " << besideCalendar->Folder().toStdString();
        }
    }

    // A lookup's failure ends with where the calendar's location is kept and how to choose again.
    static QString lookupFailure(const QString &text) {
        return text + "\n\nThe calendar's location is kept in '" +
               Module1::ConfigurationFilePath() +
               "'; delete that file to choose another calendar at the next start.";
    }

    QStringList saintLines() const {
        QStringList lines;
        for (int i = 1; i <= Module1::RowCount; ++i)
            lines << Module1::SaintLine(i);
        return lines;
    }

    QTemporaryDir scratch;
    RecordingPrompts prompts;
    QString previousDirectory;
    std::optional<FolderSnapshot> besideCalendar;
};
