#include "calendar_test_fixture.h"
#include "special_files.h"

#include <QFile>

using Engine::DBEngine;

namespace {

class EngineTest : public CalendarTest {
protected:
    std::unique_ptr<Engine::Recordset> open(const QString &sql) {
        database = engine.OpenDatabase(pathOf("calendar.mdb"));
        return database->OpenRecordset(sql);
    }
    void SetUp() override {
        CalendarTest::SetUp();
        WriteCalendarDatabase(pathOf("calendar.mdb"),
                              {.saint = {{1, 1, "First"}, {2, 1, "Second"}, {3, 1, QVariant()}}});
        keepFolderAsItIs(scratch.path());
    }
    // Closed before the folder is removed: Windows removes no file that is open.
    void TearDown() override {
        database.reset();
        CalendarTest::TearDown();
    }
    DBEngine engine;
    std::unique_ptr<Engine::Database> database;
};

TEST_F(EngineTest, CursorWalksRowsAndCountsOnlyWhatItVisited) {
    auto rows = open("SELECT Day, sText FROM SAINT ORDER BY Day");
    EXPECT_FALSE(rows->Bof());
    EXPECT_FALSE(rows->Eof());
    EXPECT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Fields(1).Value.toString(), "First");
    rows->MoveNext();
    rows->MoveNext();
    EXPECT_EQ(rows->Fields(0).Value.toLongLong(), 3);
    EXPECT_TRUE(rows->Fields(1).Value.isNull());
    EXPECT_EQ(rows->RecordCount(), 3);
    rows->MoveFirst();
    EXPECT_EQ(rows->Fields(1).Value.toString(), "First");
    rows->MoveNext();
    rows->MoveNext();
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof());
    EXPECT_THROW(rows->Fields(0), DatabaseFailure);
    EXPECT_THROW(rows->MoveNext(), DatabaseFailure);
}

TEST_F(EngineTest, EmptyResultStandsAtBothEnds) {
    auto rows = open("SELECT Day FROM SAINT WHERE Day = 99");
    EXPECT_EQ(rows->RecordCount(), 0);
    EXPECT_TRUE(rows->Bof());
    EXPECT_TRUE(rows->Eof());
    EXPECT_THROW(rows->MoveFirst(), DatabaseFailure);
    EXPECT_THROW(rows->Fields(0), DatabaseFailure);
}

TEST_F(EngineTest, ClosedResultRefusesEveryOperation) {
    auto rows = open("SELECT Day FROM SAINT");
    rows->Close();
    EXPECT_THROW(rows->Close(), DatabaseFailure);
    EXPECT_THROW(rows->Eof(), DatabaseFailure);
    EXPECT_THROW(rows->MoveNext(), DatabaseFailure);
}

TEST_F(EngineTest, FieldOutsideTheSelectListFails) {
    auto rows = open("SELECT Day FROM SAINT");
    EXPECT_THROW(rows->Fields(1), DatabaseFailure);
    EXPECT_THROW(rows->Fields(-1), DatabaseFailure);
}

TEST_F(EngineTest, ParameterIsBoundAsText) {
    database = engine.OpenDatabase(pathOf("calendar.mdb"));
    auto rows = database->OpenRecordset("SELECT count(*) FROM SAINT WHERE sText = ?",
                                        QString("First' OR '1'='1"));
    EXPECT_EQ(rows->Fields(0).Value.toLongLong(), 0);
}

// ASCII text is read without the decoder; whatever a text holds and wherever its first other
// byte stands, a row reads as the decoder reads it, into a text that held a longer one before.
TEST_F(EngineTest, TextFieldReadsAsTheDecoderReadsIt) {
    const QByteArray texts[] = {"",
                                "Nicholas",
                                "Nicholas the Wonderworker of Myra",
                                "Nicholas the Wonderworker \xE2\x80\x94 Myra",
                                "Straße",
                                "\xCE\xA3\xCF\x80\xCF\x85\xCF\x81\xCE\xAF\xCE\xB4\xCF\x89\xCE\xBD",
                                "\xD0\xA1\xD0\xB5\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xBC "
                                "\xE2\x80\x94 \xF0\x9F\x95\x8A beyond the first plane",
                                "Overlong \xC0\xAF and \xE0\x80\xAF",
                                "Surrogate \xED\xA0\x80 written out",
                                "Noncharacters \xEF\xBF\xBE \xEF\xBF\xBF \xEF\xB7\x90",
                                "Past the last code point \xF4\x90\x80\x80",
                                "Two-byte letter cut short \xCE",
                                "Lead without its byte \xCE.",
                                "\xEF\xBB\xBF"
                                "Byte-order mark first",
                                "Late byte-order mark \xEF\xBB\xBF",
                                "Cut short at the end \xE2\x82",
                                "Stray \x80 byte",
                                QByteArray("NUL \0 inside", 13)};
    database = engine.OpenDatabase(pathOf("calendar.mdb"));
    QString into(200, QChar(u'x'));
    for (const QByteArray &text : texts) {
        const auto rows = database->OpenRecordset("SELECT CAST(x'" +
                                                  QString::fromLatin1(text.toHex()) + "' AS TEXT)");
        ASSERT_TRUE(rows->ReadTextField(0, into));
        EXPECT_EQ(into, QString::fromUtf8(text)) << text.toHex().constData();
    }
}

TEST_F(EngineTest, RejectedQueryFailsWithTheFileAndTheEngineMessage) {
    database = engine.OpenDatabase(pathOf("calendar.mdb"));
    EXPECT_EQ(DatabaseFailureOf([&] { database->OpenRecordset("SELECT Colour FROM SAINT"); }),
              QString("Could not read the calendar database '%1': no such column: Colour")
                  .arg(pathOf("calendar.mdb")));
}

TEST_F(EngineTest, MissingFileFailsWithItsPathAndIsNotCreated) {
    const QString missing = pathOf("nowhere/x.mdb");
    EXPECT_EQ(
        DatabaseFailureOf([&] { engine.OpenDatabase(missing); }),
        QString("Could not open the calendar database '%1': the file does not exist").arg(missing));
    QDir::setCurrent(scratch.path());
    EXPECT_THROW(engine.OpenDatabase("absent.mdb"), DatabaseFailure);
    EXPECT_FALSE(QFile::exists(pathOf("absent.mdb")));
}

TEST_F(EngineTest, FileThatIsNotADatabaseFailsWithItsPath) {
    QFile text(pathOf("notes.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2048, 'x'));
    text.close();
    keepFolderAsItIs(scratch.path());
    EXPECT_EQ(DatabaseFailureOf([&] {
                  engine.OpenDatabase(pathOf("notes.mdb"))->OpenRecordset("SELECT Day FROM SAINT");
              }),
              QString("Could not open the calendar database '%1': Unrecognized database "
                      "format")
                  .arg(pathOf("notes.mdb")));
}

TEST_F(EngineTest, FolderOrLinkLoopFailsSayingWhatItIs) {
    QDir().mkpath(pathOf("folder.mdb"));
    const bool linksMade = MakeSymbolicLink(pathOf("loop-b.mdb"), pathOf("loop-a.mdb")) &&
                           MakeSymbolicLink(pathOf("loop-a.mdb"), pathOf("loop-b.mdb"));
    keepFolderAsItIs(scratch.path());
    struct Case {
        const char *name;
        const char *reason;
    };
    QList<Case> cases = {{"folder.mdb", "it is a folder, not a file"}};
    if (linksMade)
        cases.append(
            Case{"loop-a.mdb", "it is a link that leads, through other links, back to itself"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            engine.OpenDatabase(pathOf(c.name));
            ADD_FAILURE() << "it opened";
        } catch (const DatabaseFailure &failure) {
            EXPECT_EQ(QString::fromUtf8(failure.what()),
                      QString("Could not open the calendar database '%1': %2")
                          .arg(pathOf(c.name), c.reason));
        }
    }
    if (!linksMade)
        GTEST_SKIP() << "the folder is checked; the link loop is not, as the system makes no "
                        "symbolic links for this user";
}

TEST_F(EngineTest, DamagedDatabaseFailsWithItsPathAndTheEngineMessage) {
    QFile damaged(pathOf("damaged.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff'));
    damaged.close();
    keepFolderAsItIs(scratch.path());
    EXPECT_EQ(
        DatabaseFailureOf([&] {
            engine.OpenDatabase(pathOf("damaged.mdb"))->OpenRecordset("SELECT Day FROM SAINT");
        }),
        QString("Could not open the calendar database '%1': file is not a database")
            .arg(pathOf("damaged.mdb")));
}

TEST_F(EngineTest, DatabaseIsOpenedReadOnly) {
    database = engine.OpenDatabase(pathOf("calendar.mdb"));
    EXPECT_THROW(database->OpenRecordset("DELETE FROM SAINT"), DatabaseFailure);
    auto rows = database->OpenRecordset("SELECT count(*) FROM SAINT");
    EXPECT_EQ(rows->Fields(0).Value.toLongLong(), 3);
}

// With URI names on, "file:...?mode=rwc" would create a database; a relative name is made
// absolute first, so it is only ever a file name.
TEST_F(EngineTest, NameThatLooksLikeAUriIsAFileName) {
    QDir::setCurrent(scratch.path());
    EXPECT_THROW(engine.OpenDatabase("file:made.mdb?mode=rwc"), DatabaseFailure);
    EXPECT_FALSE(QFile::exists(pathOf("made.mdb")));
    EXPECT_FALSE(QFile::exists(pathOf("file:made.mdb?mode=rwc")));
}

} // namespace
