// A calendar that another program changes while the lookups read it: every answer is one
// committed state of the file, and nothing appears beside it but the writer's own files.

#include "calendar_test_fixture.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <sqlite3.h>

namespace {

using namespace Module1;

constexpr int Rows = 300;

struct WriterCase {
    const char *mode;
    bool walMode;
};

class LiveWriterTest : public CalendarTest, public ::testing::WithParamInterface<WriterCase> {
protected:
    QString calendar() const { return pathOf("calendar.mdb"); }

    // What a committed state holds: every row with the same change number.
    static bool OneCommittedState() {
        if (RowCount != Rows)
            return false;
        const QString number = RowText[1].section(' ', 0, 0);
        for (int i = 1; i <= RowCount; ++i)
            if (RowText[i].section(' ', 0, 0) != number)
                return false;
        return true;
    }

    QSet<QString> folderEntries() const {
        const QStringList names =
            QDir(scratch.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        return {names.begin(), names.end()};
    }

    // A last connection of a writer's own, which folds a log left beside the calendar into it and
    // removes it, as the next writer would.
    void closeAsAWriterWould() const {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(calendar()).constData(), &db);
        sqlite3_exec(db, "SELECT count(*) FROM SAINT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

TEST_P(LiveWriterTest, EveryLookupReadsOneCommittedStateAndCreatesNothing) {
    QList<FixtureRow> saints;
    for (int i = 0; i < Rows; ++i)
        saints.append({i % 28 + 1, i % 12 + 1, QString("0 ") + QString(200, 'x')});
    WriteCalendarDatabase(calendar(), {.saint = saints});
    if (GetParam().walMode)
        ExecuteSql(calendar(), "PRAGMA journal_mode = WAL");
    closeAsAWriterWould();
    const QSet<QString> before = folderEntries();
    const QString name = QFileInfo(calendar()).fileName();
    const QSet<QString> writersOwn = {name, name + "-wal", name + "-shm", name + "-journal"};
    DatabasePath = calendar();

    // The writer changes the calendar until its input is closed, after a fixed number of
    // readings, so every reading meets a writer at work on any machine.
    QProcess writer;
    writer.start(LIVE_WRITER_PROGRAM, {GetParam().mode, calendar()});
    ASSERT_TRUE(writer.waitForStarted());
    constexpr int Readings = 150;
    int torn = 0;
    QStringList failures;
    QSet<QString> strangers;
    for (int reading = 0; reading < Readings && writer.state() == QProcess::Running; ++reading) {
        try {
            SearchSaintsByName("");
            if (!OneCommittedState())
                ++torn;
        } catch (const DatabaseFailure &failure) {
            failures << QString::fromUtf8(failure.what());
        }
        strangers += folderEntries() - writersOwn;
    }
    EXPECT_EQ(writer.state(), QProcess::Running) << "the writer stopped before the readings ended";
    writer.closeWriteChannel();
    writer.waitForFinished();
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(failures.mid(0, 3), QStringList()) << failures.size() << " failures";
    EXPECT_EQ(strangers, QSet<QString>());
    CloseQuery();
    ResetForTesting();
    closeAsAWriterWould();
    EXPECT_EQ(folderEntries(), before);
}

INSTANTIATE_TEST_SUITE_P(Writers, LiveWriterTest,
                         ::testing::Values(WriterCase{"long", true}, WriterCase{"per-change", true},
                                           WriterCase{"rollback", false}),
                         [](const auto &instance) {
                             return QString(instance.param.mode).remove('-').toStdString();
                         });

} // namespace
