#include "calendar_test_fixture.h"
#include "file_permissions.h"

#include <QFile>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sqlite3.h>

// Calendar files as other programs leave them, and files made to hang or exhaust the program:
// each is read with nothing beside it created or changed, or fails with a text that names it.

namespace {

using namespace Module1;

class CalendarFileTest : public CalendarTest {
protected:
    QString calendar() const { return pathOf("calendar.mdb"); }

    QString readFailure(const QString &reason) const {
        return lookupFailure(
            QString("Could not read the calendar database '%1': %2").arg(calendar(), reason));
    }

    // Pascha of 2000 and of 2001, as the lookups list them, or the message shown instead.
    QStringList paschaOf2000And2001() {
        QStringList found;
        for (const char *year : {"2000", "2001"}) {
            prompts.messages.clear();
            SearchPascha(year);
            found << (RowCount == 1 ? EasterLine(1) : prompts.messages.join("; "));
        }
        return found;
    }
};

enum class Log { Absent, Empty, WithChanges };

struct WalCase {
    const char *name;
    Log log;
    bool shm;
    bool readOnlyFolder;
};

// The file holds Pascha of 2000; a writer that stopped logged Pascha of 2001 in the "-wal".
TEST_F(CalendarFileTest, WalCalendarIsReadWithNothingBesideItCreatedOrChanged) {
    const QStringList fromTheFile = {"30 / 04 /  2000", NoMatchMessage};
    const QStringList withTheLog = {"30 / 04 /  2000", "15 / 04 /  2001"};
    const WalCase cases[] = {
        {"no log, no shm", Log::Absent, false, false},
        {"no log, shm", Log::Absent, true, false},
        {"empty log, no shm", Log::Empty, false, false},
        {"empty log, shm", Log::Empty, true, false},
        {"log, shm", Log::WithChanges, true, false},
        {"log, no shm", Log::WithChanges, false, false},
        {"read-only folder, no log, no shm", Log::Absent, false, true},
        {"read-only folder, no log, shm", Log::Absent, true, true},
        {"read-only folder, empty log, no shm", Log::Empty, false, true},
        {"read-only folder, empty log, shm", Log::Empty, true, true},
        {"read-only folder, log, shm", Log::WithChanges, true, true},
        {"read-only folder, log, no shm", Log::WithChanges, false, true},
    };
    for (const WalCase &walCase : cases) {
        SCOPED_TRACE(walCase.name);
        WriteCalendarWithLoggedChanges(calendar(), {{30, 4, 2000}}, {{15, 4, 2001}});
        if (walCase.log == Log::Absent)
            QFile::remove(calendar() + "-wal");
        if (walCase.log == Log::Empty)
            QFile::resize(calendar() + "-wal", 0);
        if (!walCase.shm)
            QFile::remove(calendar() + "-shm");
        useDatabaseFile(calendar());
        std::optional<ReadOnlyFolder> readOnly;
        if (walCase.readOnlyFolder)
            readOnly.emplace(scratch.path());
        EXPECT_EQ(paschaOf2000And2001(),
                  walCase.log == Log::WithChanges ? withTheLog : fromTheFile);
        readOnly.reset();
        expectFolderUnchanged();
        letGoOfTheCalendar();
    }
}

TEST_F(CalendarFileTest, RollbackJournalCalendarIsReadInAReadOnlyFolder) {
    WriteCalendarDatabase(calendar(), {.easter = {{30, 4, 2000}}});
    useDatabaseFile(calendar());
    const ReadOnlyFolder readOnly(scratch.path());
    EXPECT_EQ(paschaOf2000And2001(), (QStringList{"30 / 04 /  2000", NoMatchMessage}));
}

struct FailureCase {
    const char *name;
    std::function<void(const QString &calendar)> make;
    std::function<void()> lookup;
    QString reason;
};

TEST_F(CalendarFileTest, EveryFailureNamesTheFileAndWhatWasBeingDone) {
    const auto pascha = [] { SearchPascha("2000"); };
    const FailureCase cases[] = {
        {"damaged page",
         [](const QString &c) {
             WriteCalendarDatabase(c, {.easter = GeneratedCalendar(0).easter});
             QFile file(c);
             file.open(QIODevice::ReadWrite);
             file.seek(2 * 4096); // the EASTER table's page
             file.write(QByteArray(64, '\x7f'));
         },
         pascha, "database disk image is malformed"},
        {"interrupted change",
         [](const QString &c) {
             WriteCalendarWithInterruptedChange(c, {{30, 4, 2000}});
         },
         pascha,
         QString("a change to it was interrupted, and its journal '%1-journal' lies beside it; "
                 "opening the calendar once in a program that may change it undoes that change")
             .arg(calendar())},
    };
    for (const FailureCase &failure : cases) {
        SCOPED_TRACE(failure.name);
        QFile::remove(calendar());
        failure.make(calendar());
        useDatabaseFile(calendar());
        EXPECT_EQ(DatabaseFailureOf(failure.lookup), readFailure(failure.reason));
        expectFolderUnchanged();
        letGoOfTheCalendar();
        QFile::remove(calendar() + "-journal");
        keepFolderAsItIs(scratch.path());
    }
}

// Each view stands in for a calendar table and is read by the lookup of that table.
struct HostileCase {
    const char *name;
    const char *view;
    std::function<void()> lookup;
    const char *reason;
};

TEST_F(CalendarFileTest, FileMadeToHangOrExhaustMemoryFailsWithinItsLimit) {
    const HostileCase cases[] = {
        {"endless recursion",
         "CREATE VIEW EASTER AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
         "SELECT 12 AS Day, 4 AS Month, 2026 AS Year FROM c WHERE x < 0",
         [] { SearchPascha("2026"); }, "the query ran longer than 5 seconds"},
        {"long value",
         "CREATE VIEW EASTER AS SELECT zeroblob(900000000) AS Day, 4 AS Month, 2026 AS Year",
         [] { SearchPascha("2026"); }, "a value is longer than 10,000,000 bytes"},
        {"rows sorted",
         "CREATE VIEW EASTER AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
         "WHERE x < 1000) SELECT zeroblob(1000000) AS Day, 4 AS Month, 2026 AS Year FROM c "
         "ORDER BY random()",
         [] { SearchPascha("2026"); }, "the query needed more than 256 MiB of memory"},
        {"rows kept in a temporary table",
         "CREATE VIEW EASTER AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
         "WHERE x < 1000) SELECT 12 AS Day, 4 AS Month, 2026 AS Year, "
         "count(DISTINCT x || zeroblob(1000000)) AS n FROM c",
         [] { SearchPascha("2026"); }, "the query needed more than 256 MiB of memory"},
        {"many long texts",
         "CREATE VIEW SAINT AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
         "WHERE x < 700) SELECT 1 AS Day, 1 AS Month, printf('%.*c', 100000, 'x') AS sText "
         "FROM c",
         [] { SearchSaintsByDate("1", "1"); }, "the rows found hold more than 64 MiB of text"},
    };
    for (const HostileCase &hostile : cases) {
        SCOPED_TRACE(hostile.name);
        QFile::remove(calendar());
        ExecuteSql(calendar(), hostile.view);
        useDatabaseFile(calendar());
        EXPECT_EQ(DatabaseFailureOf(hostile.lookup), readFailure(hostile.reason));
        expectFolderUnchanged();
        letGoOfTheCalendar();
    }
}

// What a folder holds, and its modification time, which a file created in it and removed at once
// (as SQLite's temporary files are on Linux) still changes. The time is first set back an hour,
// so that the change shows at any resolution of the clock, where the system lets it be set.
class FolderWatch {
public:
    explicit FolderWatch(const QString &path)
        : folder(std::filesystem::path(path.toStdWString())) {
        std::error_code ignored;
        std::filesystem::last_write_time(
            folder, std::filesystem::last_write_time(folder) - std::chrono::hours(1), ignored);
        modified = std::filesystem::last_write_time(folder);
        entries.emplace(path);
    }

    void expectUnchanged() const {
        EXPECT_EQ(entries->ChangesNow(), QStringList());
        EXPECT_TRUE(std::filesystem::last_write_time(folder) == modified)
            << "something was created or removed in " << folder.string();
    }

private:
    std::filesystem::path folder;
    std::filesystem::file_time_type modified;
    std::optional<FolderSnapshot> entries;
};

// SQLite looks for its temporary folder here first, on every system.
class TemporaryFolderForSQLite {
public:
    explicit TemporaryFolderForSQLite(const QString &path)
        : previous(sqlite3_temp_directory) {
        sqlite3_temp_directory = sqlite3_mprintf("%s", QFile::encodeName(path).constData());
    }
    ~TemporaryFolderForSQLite() {
        sqlite3_free(sqlite3_temp_directory);
        sqlite3_temp_directory = previous;
    }
    TemporaryFolderForSQLite(const TemporaryFolderForSQLite &) = delete;
    TemporaryFolderForSQLite &operator=(const TemporaryFolderForSQLite &) = delete;

private:
    char *previous;
};

// A sort many times larger than SQLite's cache is written out in parts that are merged at the
// end: in memory, so that the temporary folder stays as it was, and still in order.
TEST_F(CalendarFileTest, LookupSortingMoreThanSQLiteCachesCreatesNoTemporaryFile) {
    constexpr int Rows = 30000;
    ExecuteSql(calendar(),
               QString("CREATE VIEW SAINT AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT "
                       "x + 1 FROM c WHERE x < %1) SELECT x * 7 % 28 + 1 AS Day, x * 5 % 12 + 1 "
                       "AS Month, printf('%.*c %d', 200, 'x', x) AS sText FROM c")
                   .arg(Rows));
    useDatabaseFile(calendar());
    const QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const TemporaryFolderForSQLite sqliteTemporary(temporary.path());
    const FolderWatch watch(temporary.path());
    SearchSaintsByName("x");
    ASSERT_EQ(RowCount, Rows);
    for (int i = 2; i <= Rows; ++i) {
        ASSERT_LE(std::pair(RowMonth.at(i - 1), RowDay.at(i - 1)),
                  std::pair(RowMonth.at(i), RowDay.at(i)))
            << "row " << i;
    }
    watch.expectUnchanged();
}

// No row can begin with a text longer than any value the calendar may hold.
TEST_F(CalendarFileTest, TypedTextLongerThanAnyValueFindsNothing) {
    WriteCalendarDatabase(calendar(), {.saint = {{1, 1, "aaa"}}});
    useDatabaseFile(calendar());
    SearchSaintsByName(QString(10'000'001, u'a'));
    EXPECT_EQ(RowCount, 0);
    EXPECT_EQ(prompts.messages, QStringList{NoMatchMessage});
}

// SQLite's own file layer refuses a path of more than 512 bytes.
TEST_F(CalendarFileTest, CalendarDeepInFoldersOpens) {
    const QString deep = makeDeepFolder() + "/calendar.mdb";
    ASSERT_FALSE(HasFailure());
    // Written where SQLite's own layer can, then moved.
    WriteCalendarDatabase(calendar(), {.easter = {{30, 4, 2000}}});
    ASSERT_TRUE(QFile::rename(calendar(), deep));
    useDatabaseFile(deep);
    SearchPascha("2000");
    ASSERT_EQ(RowCount, 1);
    EXPECT_EQ(EasterLine(1), "30 / 04 /  2000");
}

TEST_F(CalendarFileTest, LockedFileIsWaitedForBrieflyThenFails) {
    WriteCalendarDatabase(calendar(), {.easter = {{30, 4, 2000}}});
    useDatabaseFile(calendar());
    {
        const HeldLock lock(calendar(), std::chrono::milliseconds(300));
        SearchPascha("2000");
        EXPECT_EQ(RowCount, 1);
    }
    const HeldLock lock(calendar(), std::chrono::seconds(10));
    EXPECT_EQ(DatabaseFailureOf([] { SearchPascha("2000"); }),
              readFailure("another program kept it locked for more than 2 seconds"));
}

TEST_F(CalendarFileTest, PathWithANulNamesTheConfigurationFileAndOpensNothing) {
    WriteCalendarDatabase(calendar(), {.easter = {{30, 4, 2000}}});
    QDir::setCurrent(scratch.path());
    keepFolderAsItIs(scratch.path());
    for (const QString &path : {QString(u'\0'), QString("calendar.mdb") + QChar(u'\0') + "x"}) {
        DatabasePath = path;
        EXPECT_EQ(DatabaseFailureOf([] { SearchPascha("2000"); }),
                  lookupFailure(QString("The configuration file '%1' gives a calendar database "
                                        "path that holds a NUL character, which no file name "
                                        "can hold.")
                                    .arg(ConfigurationFilePath())));
    }
}

} // namespace
