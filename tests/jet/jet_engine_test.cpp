// The engine's handling of Jet files: telling formats apart, keeping the import while the file
// is unchanged, a reader that no environment steers, and damaged files that end as failures.

#include "calendar_test_fixture.h"
#include "file_name_encoding.h"
#include "jet_calendar_fixtures.h"
#include "jet_import.h"
#include "jet_reader_process.h"
#include "jet_stream_format.h"
#include "jet_stream_import.h"
#include "jet_writer.h"
#include "special_files.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace Module1;

class JetEngineTest : public CalendarTest {
protected:
    QString failureOf(const QString &path) {
        useDatabaseFile(path);
        const QString failure = DatabaseFailureOf([] { SearchPascha("2024"); });
        expectFolderUnchanged();
        return failure;
    }

    QString reasonFor(const QString &path, const QString &reason) const {
        return lookupFailure(
            QString("Could not open the calendar database '%1': %2").arg(path, reason));
    }

    QStringList paschaLines(const QString &path) {
        useDatabaseFile(path);
        SearchPascha("2024");
        expectFolderUnchanged();
        QStringList lines;
        for (int i = 1; i <= RowCount; ++i)
            lines << EasterLine(i);
        return lines;
    }

    // Writes one calendar in each format in turn, lets moveThere() put the written file at path,
    // and reads its Pascha from there.
    void expectEveryFormatOpensAt(const QString &path,
                                  const std::function<void(const QString &written)> &moveThere) {
        const CalendarFixture calendar{{{6, 1, "Theophany"}}, {{5, 5, 2024}}, {}};
        const struct {
            const char *name;
            std::function<void(const QString &)> write;
        } formats[] = {
            {"SQLite", [&](const QString &file) { WriteCalendarDatabase(file, calendar); }},
            {"Jet 4",
             [&](const QString &file) {
                 JetWriter::WriteFile(
                     file, JetWriter::CalendarDatabase(calendar, JetWriter::Format::Jet4));
             }},
            {"Jet 3",
             [&](const QString &file) {
                 JetWriter::WriteFile(
                     file, JetWriter::CalendarDatabase(calendar, JetWriter::Format::Jet3));
             }},
        };
        for (const auto &format : formats) {
            SCOPED_TRACE(format.name);
            ResetForTesting();
            const QString written = pathOf("written.mdb");
            format.write(written);
            moveThere(written);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(paschaLines(path), QStringList{"05 / 05 /  2024"});
        }
    }

    static QByteArray calendarWithPascha(int day) {
        const CalendarFixture calendar{{{6, 1, "Theophany"}}, {{day, 5, 2024}}, {}};
        return JetWriter::Write(JetWriter::CalendarDatabase(calendar, JetWriter::Format::Jet4));
    }

    // Qt sets a file's times only through an open file.
    void setModified(const QString &path, const QDateTime &time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(JetEngineTest, FileOfNeitherFormatIsUnrecognized) {
    const QByteArray jet = calendarWithPascha(5);
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"empty", {}},
        {"text", QByteArray(2048, 'x')},
        {"newer Access format", QByteArray("\0\1\0\0Standard ACE DB\0", 20) + jet.mid(20)},
        {"cut inside the signature", jet.left(12)},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        const QString path = pathOf(QString(file.name) + ".mdb");
        writeFile(path, file.bytes);
        EXPECT_EQ(failureOf(path), reasonFor(path, "Unrecognized database format"));
    }
}

// Reading a pipe would wait for a writer for ever.
TEST_F(JetEngineTest, NamedPipeIsUnrecognized) {
    const QString pipe = pathOf("pipe.mdb");
    if (!MakeNamedPipe(pipe))
        GTEST_SKIP() << "this system keeps no named pipes among files";
    EXPECT_EQ(failureOf(pipe), reasonFor(pipe, "Unrecognized database format"));
}

// The identity is device, inode, size and modification time: a file rewritten in place with the
// same size and time keeps its import; a new time or a new inode reads the file again.
TEST_F(JetEngineTest, ImportIsKeptWhileTheFileKeepsItsIdentity) {
    const QString path = pathOf("calendar.mdb");
    writeFile(path, calendarWithPascha(5));
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    setModified(path, modified);
    ASSERT_EQ(paschaLines(path), QStringList{"05 / 05 /  2024"});

    QFile inPlace(path);
    ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
    ASSERT_EQ(inPlace.write(calendarWithPascha(6)), calendarWithPascha(6).size());
    inPlace.close();
    setModified(path, modified);
    EXPECT_EQ(paschaLines(path), QStringList{"05 / 05 /  2024"});

    const QDateTime later = modified.addSecs(1);
    setModified(path, later);
    EXPECT_EQ(paschaLines(path), QStringList{"06 / 05 /  2024"});

    // Made while the old file still exists, so that it cannot get the old file's number.
    const QString replacement = pathOf("replacement.mdb");
    writeFile(replacement, calendarWithPascha(7));
    setModified(replacement, later);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(replacement, path));
    EXPECT_EQ(paschaLines(path), QStringList{"07 / 05 /  2024"});
}

// The first reading of a Jet calendar may take a noticeable time; the kept import does not.
TEST_F(JetEngineTest, FirstReadingIsShownAsBusyAndOnlyIt) {
    const QString path = pathOf("calendar.mdb");
    writeFile(path, calendarWithPascha(5));
    paschaLines(path);
    paschaLines(path);
    EXPECT_EQ(prompts.busyNotices, (QList<bool>{true, false}));
    writeFile(pathOf("damaged.mdb"), calendarWithPascha(5).left(5000));
    prompts.busyNotices.clear();
    failureOf(pathOf("damaged.mdb"));
    EXPECT_EQ(prompts.busyNotices, (QList<bool>{true, false}));
}

// Every lookup shares the kept import, so nothing may change it.
TEST_F(JetEngineTest, ImportedCalendarIsReadOnly) {
    const QString path = pathOf("calendar.mdb");
    writeFile(path, calendarWithPascha(5));
    keepFolderAsItIs(scratch.path());
    Engine::DBEngine engine;
    EXPECT_THROW(engine.OpenDatabase(path)->OpenRecordset("DELETE FROM EASTER"), DatabaseFailure);
    const auto rows = engine.OpenDatabase(path)->OpenRecordset("SELECT count(*) FROM EASTER");
    EXPECT_EQ(rows->Fields(0).Value.toLongLong(), 1);
}

// libmdb reads its search path, text encodings and options from these variables.
TEST_F(JetEngineTest, EnvironmentDoesNotSteerTheReader) {
    const char *const variables[][2] = {{"MDB_JET3_CHARSET", "CP1252"},
                                        {"MDBICONV", "ISO-8859-1"},
                                        {"MDBOPTS", "debug_all"},
                                        {"MDBPATH", "/nowhere"}};
    for (const auto &variable : variables)
        qputenv(variable[0], variable[1]);
    for (const JetCalendarCase &jetCase : JetCalendarCases()) {
        SCOPED_TRACE(jetCase.name);
        if (jetCase.codePage == 1253)
            continue;
        JetWriter::WriteFile(pathOf("calendar.mdb"), JetDatabaseFor(jetCase));
        useDatabaseFile(pathOf("calendar.mdb"));
        SearchSaintsByDate("15", "1");
        expectFolderUnchanged();
        ASSERT_EQ(RowCount, 1);
        EXPECT_EQ(SaintLine(1), "15 01 Серафим Саровский");
        ResetForTesting(); // a new engine, so the next case is read anew
    }
    for (const auto &variable : variables)
        qunsetenv(variable[0]);
}

// libmdb loops for ever on a table property block whose first chunk has length 0.
TEST_F(JetEngineTest, ReaderThatHangsIsStoppedAtTheTimeLimit) {
    JetWriter::Database database =
        JetWriter::CalendarDatabase({{{6, 1, "Theophany"}}, {}, {}}, JetWriter::Format::Jet4);
    database.tables[0].properties = QByteArray("MR2\0\0\0\0\0\0\0", 10);
    const QString path = pathOf("calendar.mdb");
    JetWriter::WriteFile(path, database);
    UseBuiltJetReader(std::chrono::milliseconds(300));
    EXPECT_EQ(failureOf(path),
              reasonFor(path, "reading the Jet file took longer than 0.3 seconds"));
    UseBuiltJetReader();
}

// A Jet file is whole pages: one cut inside its last page, or one whose last page is gone while
// the table's page map still names it, lost rows that the lookups would never show.
TEST_F(JetEngineTest, FileCutShortIsAFailure) {
    const QByteArray whole = calendarWithPascha(5);
    constexpr int pageSize = 4096;
    int lastDataPage = 0;
    for (int page = 0; page * pageSize < whole.size(); ++page)
        if (whole[page * pageSize] == 0x01)
            lastDataPage = page;
    const struct {
        const char *name;
        qsizetype size;
    } cuts[] = {
        {"inside the last page", whole.size() - 100},
        {"before a data page", qsizetype(lastDataPage) * pageSize},
    };
    for (const auto &cut : cuts) {
        SCOPED_TRACE(cut.name);
        const QString path = pathOf(QString("%1.mdb").arg(cut.size));
        writeFile(path, whole.left(cut.size));
        EXPECT_EQ(failureOf(path), reasonFor(path, "the file is cut short"));
    }
}

// Two text columns given the same slot among a row's variable-length values: each would export
// the same bytes, so a small file could make the reader write without end.
TEST_F(JetEngineTest, TableWhoseColumnsShareTheirPlaceIsAFailure) {
    JetWriter::Database database = JetWriter::CalendarDatabase(
        {{{6, 1, "Theophany"}}, {{5, 5, 2024}}, {}}, JetWriter::Format::Jet4);
    JetWriter::Table &saint = database.tables[0];
    saint.columns.append({"Extra", JetWriter::ColumnType::Text});
    for (JetWriter::Row &row : saint.rows)
        row.values.append("more");
    QByteArray file = JetWriter::Write(database);
    // The Extra column's entry: type, four unknown bytes, number 3, variable slot 1, number 3.
    const QByteArray extra("\x0A\0\0\0\0\x03\0\x01\0\x03\0", 11);
    const qsizetype at = file.indexOf(extra);
    ASSERT_GE(at, 0);
    file[at + 7] = 0; // the slot of sText
    const QString path = pathOf("calendar.mdb");
    writeFile(path, file);
    EXPECT_EQ(failureOf(path),
              reasonFor(path, "table SAINT: two of its columns share their place in a row"));
}

// A calendar made by hand may keep its texts in a Memo column, which the reader does not read.
TEST_F(JetEngineTest, CalendarColumnOfAnotherTypeIsAFailureThatSaysSo) {
    JetWriter::Database database =
        JetWriter::CalendarDatabase({{}, {{5, 5, 2024}}, {}}, JetWriter::Format::Jet4);
    database.tables[0].columns[2].type = JetWriter::ColumnType::Memo;
    const QString path = pathOf("calendar.mdb");
    JetWriter::WriteFile(path, database);
    EXPECT_EQ(failureOf(path), reasonFor(path, "table SAINT: its column sText is of a type (Memo) "
                                               "that a calendar's column never has"));
}

// Any name the file system holds opens, in each format: the name goes to no other program.
TEST_F(JetEngineTest, CalendarWhoseNameIsNoUtf8IsOpened) {
    if (!FileNamesAreBytes())
        GTEST_SKIP() << "this system keeps file names as UTF-16, not as bytes";
    const QByteArray name = QFile::encodeName(scratch.path()) + "/caf\xE9.mdb";
    expectEveryFormatOpensAt(FileNames::Decode(name), [&](const QString &written) {
        ::unlink(name.constData());
        ASSERT_EQ(::rename(QFile::encodeName(written).constData(), name.constData()), 0);
    });
}

// Every name a user can pick opens, in each format, whatever its letters: on Windows the Jet
// reader gets the name from the program, past any 8-bit code page.
TEST_F(JetEngineTest, CalendarWhoseNameHasLettersOfAnyScriptIsOpened) {
    ASSERT_TRUE(QDir().mkpath(pathOf(u"Календари"_qs)));
    const QString path = pathOf(u"Календари/Святцы Σύναξις 聖人.mdb"_qs);
    expectEveryFormatOpensAt(path, [&](const QString &written) {
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(written, path));
    });
}

// The reader opens a calendar by its name, which may pass the old limit of 260 characters of
// Windows and of a path that the C library takes as one.
TEST_F(JetEngineTest, CalendarDeepInFoldersOpens) {
    const QString deep = makeDeepFolder() + "/calendar.mdb";
    ASSERT_FALSE(HasFailure());
    JetWriter::WriteFile(
        deep, JetWriter::CalendarDatabase({{}, {{5, 5, 2024}}, {}}, JetWriter::Format::Jet4));
    EXPECT_EQ(paschaLines(deep), QStringList{"05 / 05 /  2024"});
}

// A live row whose row-offset word has 0x4000 has moved to another page; reading its place as a
// row would give garbage.
TEST_F(JetEngineTest, RowMovedToAnotherPageIsAFailure) {
    QByteArray file = calendarWithPascha(5);
    constexpr int pageSize = 4096;
    constexpr int firstRowOffset = 14;
    bool marked = false;
    for (int page = 3; page * pageSize < file.size() && !marked; ++page) {
        char *at = file.data() + page * pageSize;
        if (at[0] == 0x01 && qFromLittleEndian<quint32>(at + 4) != 2) {
            const quint16 word = qFromLittleEndian<quint16>(at + firstRowOffset);
            qToLittleEndian<quint16>(word | 0x4000, at + firstRowOffset);
            marked = true;
        }
    }
    ASSERT_TRUE(marked);
    const QString path = pathOf("calendar.mdb");
    writeFile(path, file);
    EXPECT_EQ(failureOf(path),
              reasonFor(path, "table SAINT: it holds a row moved to another page, which this "
                              "reader does not follow"));
}

// The reader's output is only taken whole: a child killed part way leaves a cut stream, and no
// cut or garbled stream may crash the engine or load as a complete calendar.
TEST_F(JetEngineTest, CutOrGarbledReaderOutputIsAFailure) {
    const QString path = pathOf("calendar.mdb");
    JetWriter::WriteFile(path, JetDatabaseFor(JetCalendarCases().first()));
    const QByteArray stream = Jet::RunJetReader(path);
    const auto import = [](const QByteArray &bytes) {
        sqlite3 *handle = nullptr;
        sqlite3_open(":memory:", &handle);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(handle, sqlite3_close);
        try {
            Jet::ImportStream(bytes, handle);
            return QString("loaded");
        } catch (const Jet::ReadFailure &failure) {
            return failure.reason;
        }
    };
    ASSERT_EQ(import(stream), "loaded");
    for (qsizetype length = 0; length < stream.size(); ++length)
        ASSERT_NE(import(stream.left(length)), "loaded") << "cut at " << length;
    // A garbled byte inside a value still frames a whole stream; one in the frame never does.
    const qsizetype lastByte = stream.size() - 1;
    for (qsizetype at = 0; at < stream.size(); ++at) {
        QByteArray garbled = stream;
        garbled[at] = char(garbled[at] ^ 0xa5);
        const QString outcome = import(garbled);
        EXPECT_FALSE(outcome.isEmpty()) << "garbled at " << at;
        if (at < qsizetype(sizeof JetStream::Magic) || at == lastByte) {
            EXPECT_NE(outcome, "loaded") << "garbled at " << at;
        }
    }
}

// The reader is a separate program, so the engine meets whatever stands in its place.
class StandInReaderTest : public JetEngineTest {
protected:
    void TearDown() override {
        UseBuiltJetReader();
        JetEngineTest::TearDown();
    }

    QString writeScript(const QString &name, const QByteArray &body, QFile::Permissions mode) {
        const QString path = pathOf(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0 ||
            !file.setPermissions(mode))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }
};

TEST_F(StandInReaderTest, ReaderThatCannotGiveTheCalendarIsAFailureNamingTheFile) {
    if (!ScriptsRunAsPrograms())
        GTEST_SKIP() << "the stand-in readers are shell scripts, which this system does not run";
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const struct {
        const char *name;
        QString program;
        QString reason;
        std::chrono::milliseconds limit = std::chrono::milliseconds(200);
    } readers[] = {
        {"missing", pathOf("absent-reader"),
         "the Jet reader " + pathOf("absent-reader") +
             " could not be started: execve: No such file or directory"},
        {"not executable", writeScript("plain-reader", "exit 0", plain),
         "the Jet reader " + pathOf("plain-reader") +
             " could not be started: execve: Permission denied"},
        {"exiting non-zero", writeScript("failing-reader", "exit 3", executable),
         "the Jet reader stopped on the file (it may be damaged)"},
        {"printing garbage", writeScript("garbage-reader", "echo garbage", executable),
         "the Jet reader's output is incomplete"},
        {"hanging", writeScript("hanging-reader", "exec sleep 30", executable),
         "reading the Jet file took longer than 0.2 seconds"},
        {"killed", writeScript("killed-reader", "kill -SEGV $$", executable),
         "the Jet reader was ended by signal 11 while reading it"},
        {"writing without end", writeScript("endless-reader", "exec cat /dev/zero", executable),
         "the Jet reader's output grew past 64 MiB, more than any calendar holds",
         std::chrono::seconds(20)},
    };
    const QString path = pathOf("calendar.mdb");
    writeFile(path, calendarWithPascha(5));
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.name);
        Jet::UseReaderForTesting(reader.program, reader.limit);
        EXPECT_EQ(failureOf(path), reasonFor(path, reader.reason));
    }
}

// What the reader says before it fails goes to the log, not to nowhere.
TEST_F(StandInReaderTest, ReadersLastWordIsLogged) {
    if (!ScriptsRunAsPrograms())
        GTEST_SKIP() << "the stand-in reader is a shell script, which this system does not run";
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &text) {
            if (QLatin1String(context.category) == QLatin1String("kelvaran.jetreader"))
                logged << text;
        });
    const QString path = pathOf("calendar.mdb");
    writeFile(path, calendarWithPascha(5));
    Jet::UseReaderForTesting(writeScript("talking-reader",
                                         "echo first >&2; echo 'the last word' >&2; exit 3",
                                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
                             std::chrono::milliseconds(2000));
    EXPECT_EQ(failureOf(path),
              reasonFor(path, "the Jet reader stopped on the file (it may be damaged)"));
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList{"the last word"});
}

} // namespace
