#include "calendar_test_fixture.h"
#include "configuration_line.h"
#include "file_permissions.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace Module1;

const QString LocateTitle = "Locate the Kelvaran Database (KelvaranCalender.mdb)";

// The text of the configuration failure that ends the start, or "start-up went on".
QString StartUpFailure() {
    try {
        LoadDatabaseLocation();
    } catch (const ConfigurationFailure &failure) {
        return QString::fromUtf8(failure.what());
    }
    return QStringLiteral("start-up went on");
}

class LocationTest : public CalendarTest {
protected:
    QString configPath() const { return pathOf("config/Kelvaran.CFG"); }
    void writeConfig(const QByteArray &bytes) {
        QDir().mkpath(pathOf("config"));
        QFile file(configPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray configBytes() const {
        QFile file(configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    bool dialogShown() const { return !prompts.dialogs.isEmpty(); }
};

TEST_F(LocationTest, ConfigurationFileLivesInTheUserConfigurationFolder) {
    EXPECT_EQ(ConfigurationFilePath(), configPath());
}

struct DecodeCase {
    const char *name;
    QByteArray content;
    QString location;
};

TEST(ConfigurationDecoding, TakesTheFirstLineAndDropsOneQuotePair) {
    const DecodeCase cases[] = {
        {"quoted, CR LF", "\"/home/a/x.mdb\"\r\n", "/home/a/x.mdb"},
        {"further lines ignored", "\"/a.mdb\"\r\n\"/b.mdb\"\r\n", "/a.mdb"},
        {"no line end", "\"/a.mdb\"", "/a.mdb"},
        {"unquoted", "/plain/path.mdb\r\n", "/plain/path.mdb"},
        {"lone CR", "\"/a.mdb\"\rrest", "/a.mdb"},
        {"lone LF", "\"/a.mdb\"\nrest", "/a.mdb"},
        {"only a line end", "\r\n", ""},
        {"empty quotes", "\"\"\r\n", ""},
        {"one quote", "\"\r\n", "\""},
        {"opening quote only", "\"/a.mdb\r\n", "\"/a.mdb"},
        {"closing quote only", "/a.mdb\"\r\n", "/a.mdb\""},
        {"inner quotes kept", "\"\"a\"\"\r\n", "\"a\""},
        {"blanks kept", " \"/a.mdb\" \r\n", " \"/a.mdb\" "},
        {"byte-order mark dropped", "\xEF\xBB\xBF\"/a.mdb\"\r\n", "/a.mdb"},
        {"blanks after the closing quote dropped", "\"/a b.mdb\" \t \r\n", "/a b.mdb"},
        {"byte-order mark and blanks", "\xEF\xBB\xBF\"/a.mdb\"  \n", "/a.mdb"},
        {"blanks after an unquoted path kept", "/a.mdb \r\n", "/a.mdb "},
        {"non-Latin path", "\"/home/мария/Κ.mdb\"\r\n", "/home/мария/Κ.mdb"},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeConfiguration(c.content), c.location);
    }
    EXPECT_EQ(DecodeConfiguration(""), std::nullopt);
}

TEST(ConfigurationEncoding, WritesQuoteLocationQuoteCrLf) {
    EXPECT_EQ(EncodeConfiguration("/home/a/x.mdb"), QByteArray("\"/home/a/x.mdb\"\r\n"));
    EXPECT_EQ(EncodeConfiguration(""), QByteArray("\"\"\r\n"));
    EXPECT_EQ(EncodeConfiguration("/д.mdb"), QByteArray("\"/\xD0\xB4.mdb\"\r\n"));
}

// Names as the system keeps them: bytes that are no UTF-8, and a leading byte-order mark, which
// text conversion would drop.
TEST(ConfigurationEncoding, EveryFileNameRoundTripsByteForByte) {
    const QByteArray names[] = {
        "/home/caf\xE9.mdb",     "/\xFF\xFE.mdb",
        "\xEF\xBB\xBF/a.mdb",    "/\xED\xA0\x80.mdb",
        "/\xC0\xAF.mdb",         "/\xF4\x90\x80\x80.mdb",
        "/\xE2\x82.mdb",         "/\xF0\x9F\x98\x80.mdb",
        "/home/\xD0\xB4.mdb",    "/\xC3",
        "/\x80\xBF\xDC\x80.mdb",
    };
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray line = '"' + name + "\"\r\n";
        EXPECT_EQ(EncodeConfiguration(DecodeConfiguration(line).value()), line);
    }
}

TEST_F(LocationTest, ReadableConfigurationAsksNothing) {
    writeConfig("\"/somewhere/cal.mdb\"\r\n");
    LoadDatabaseLocation();
    EXPECT_EQ(DatabasePath, "/somewhere/cal.mdb");
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(configBytes(), "\"/somewhere/cal.mdb\"\r\n");
}

TEST_F(LocationTest, FirstRunAsksAndWritesTheChoiceCreatingTheFolder) {
    prompts.chosenFile = pathOf("chosen.mdb");
    LoadDatabaseLocation();
    ASSERT_EQ(prompts.dialogs.size(), 1);
    EXPECT_EQ(prompts.dialogs[0].first, LocateTitle);
    EXPECT_EQ(prompts.dialogs[0].second, "*.mdb");
    EXPECT_EQ(DatabasePath, pathOf("chosen.mdb"));
    EXPECT_EQ(configBytes(), "\"" + QFile::encodeName(pathOf("chosen.mdb")) + "\"\r\n");

    // The next start reads it back and asks nothing.
    ResetForTesting();
    prompts.dialogs.clear();
    LoadDatabaseLocation();
    EXPECT_EQ(DatabasePath, pathOf("chosen.mdb"));
    EXPECT_FALSE(dialogShown());
}

TEST_F(LocationTest, CancelledDialogWritesTheEmptyLocationAndIsNotAskedAgain) {
    LoadDatabaseLocation();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(DatabasePath, "");
    EXPECT_EQ(configBytes(), QByteArray("\x22\x22\x0D\x0A"));
    ResetForTesting();
    prompts.dialogs.clear();
    LoadDatabaseLocation();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(DatabasePath, "");
}

TEST_F(LocationTest, EmptyFileAsksAndIsRewritten) {
    writeConfig("");
    prompts.chosenFile = "/new/cal.mdb";
    LoadDatabaseLocation();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(configBytes(), "\"/new/cal.mdb\"\r\n");
}

TEST_F(LocationTest, OnlyALineEndMeansTheDefaultNameWithoutAsking) {
    writeConfig("\r\n");
    LoadDatabaseLocation();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(DatabasePath, "");
}

TEST_F(LocationTest, ChosenPathIsStoredUntested) {
    prompts.chosenFile = "/no/such/file.txt";
    LoadDatabaseLocation();
    EXPECT_EQ(DatabasePath, "/no/such/file.txt");
    EXPECT_EQ(configBytes(), "\"/no/such/file.txt\"\r\n");
}

TEST_F(LocationTest, StoredPathToAMissingFileIsNotChecked) {
    writeConfig("\"/gone/cal.mdb\"\r\n");
    LoadDatabaseLocation();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(DatabasePath, "/gone/cal.mdb");
}

// A folder where the file should be can be neither read nor written.
TEST_F(LocationTest, ConfigurationThatCanBeNeitherReadNorWrittenIsAFailure) {
    QDir().mkpath(configPath());
    prompts.chosenFile = "/a.mdb";
    const QString failure = StartUpFailure();
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(failure.startsWith(
        QString("Could not write the configuration file '%1': ").arg(configPath())))
        << failure.toStdString();
}

TEST_F(LocationTest, ConfigurationFolderThatCannotBeMadeIsAFailure) {
    QFile blocker(pathOf("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_THROW(LoadDatabaseLocation(), ConfigurationFailure);
}

TEST_F(LocationTest, UnreadableConfigurationAsksAndRewrites) {
    writeConfig("\"/old.mdb\"\r\n");
    QFile::setPermissions(configPath(), QFileDevice::WriteOwner);
    prompts.chosenFile = "/new.mdb";
    {
        const ModesEnforced enforced;
        LoadDatabaseLocation();
    }
    EXPECT_TRUE(dialogShown());
    QFile::setPermissions(configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(configBytes(), "\"/new.mdb\"\r\n");
}

TEST_F(LocationTest, LongConfigurationIsReadOnlyAsFarAsAPathCanReach) {
    writeConfig(QByteArray(1024 * 1024, 'a'));
    LoadDatabaseLocation();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(DatabasePath.size(), 64 * 1024);
}

struct SpecialFileCase {
    const char *name;
    std::function<void(const QString &configPath, const QString &folder)> make;
};

// Opening a pipe would wait for its other end for ever, and a device need never end.
TEST_F(LocationTest, ConfigurationThatIsNoRegularFileAsksAndIsNotWritten) {
    const auto pipeAt = [](const QString &path) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    };
    const SpecialFileCase cases[] = {
        {"pipe", [&](const QString &config, const QString &) { pipeAt(config); }},
        {"link to a pipe",
         [&](const QString &config, const QString &folder) {
             pipeAt(folder + "/pipe");
             QFile::link(folder + "/pipe", config);
         }},
        {"link to /dev/zero",
         [](const QString &config, const QString &) { QFile::link("/dev/zero", config); }},
    };
    for (const SpecialFileCase &special : cases) {
        SCOPED_TRACE(special.name);
        QDir().mkpath(pathOf("config"));
        QFile::remove(configPath());
        QFile::remove(pathOf("pipe"));
        special.make(configPath(), scratch.path());
        prompts.dialogs.clear();
        prompts.chosenFile = "/a.mdb";
        EXPECT_EQ(StartUpFailure(),
                  QString("Could not write the configuration file '%1': it is not a regular file")
                      .arg(configPath()));
        EXPECT_TRUE(dialogShown());
    }
}

} // namespace

namespace {

using namespace Module1;

// Writing the file is cut short by a limit on file sizes, as a full disk or a killed program
// would cut it: the old content must still be there. The file cannot be read, so it is written.
TEST_F(LocationTest, WriteCutShortLeavesTheOldContent) {
    writeConfig("\"/old.mdb\"\r\n");
    QFile::setPermissions(configPath(), QFileDevice::WriteOwner);
    prompts.chosenFile = "/a/much/longer/path/to/the/new/calendar.mdb";
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    {
        const ModesEnforced enforced;
        rlimit small = previousLimit;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THROW(LoadDatabaseLocation(), ConfigurationFailure);
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    }
    std::signal(SIGXFSZ, previousHandler);
    QFile::setPermissions(configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(configBytes(), "\"/old.mdb\"\r\n");
    EXPECT_EQ(QDir(pathOf("config")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Kelvaran.CFG"});
}

TEST_F(LocationTest, ChosenPathWithALineBreakIsRefusedAndNothingIsWritten) {
    for (const QString &chosen : {QString("/cal\nendar.mdb"), QString("/calendar.mdb\r")}) {
        SCOPED_TRACE(chosen.toStdString());
        prompts.chosenFile = chosen;
        EXPECT_EQ(StartUpFailure(),
                  QString("Could not write the configuration file '%1': a file name with a line "
                          "break cannot be remembered; rename the file or choose another")
                      .arg(configPath()));
        EXPECT_FALSE(QFile::exists(configPath()));
    }
}

TEST_F(LocationTest, ChosenPathWithADoubleQuoteIsRememberedAsItIs) {
    prompts.chosenFile = "/home/a/\"old\" calendar.mdb";
    LoadDatabaseLocation();
    EXPECT_EQ(configBytes(), "\"/home/a/\"old\" calendar.mdb\"\r\n");
    ResetForTesting();
    prompts.dialogs.clear();
    LoadDatabaseLocation();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(DatabasePath, "/home/a/\"old\" calendar.mdb");
}

// The folder comes from the environment, as the XDG base directory rules give it.
class ConfigurationFolderTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        home = qgetenv("HOME");
    }
    void TearDown() override {
        qputenv("HOME", home);
        LocationTest::TearDown();
    }
    QByteArray home;
};

TEST_F(ConfigurationFolderTest, RelativeXdgConfigHomeIsIgnored) {
    qputenv("XDG_CONFIG_HOME", "relative/config");
    qputenv("HOME", QFile::encodeName(pathOf("home")));
    EXPECT_EQ(ConfigurationFilePath(), pathOf("home/.config/Kelvaran.CFG"));
}

TEST_F(ConfigurationFolderTest, NeitherHomeNorXdgConfigHomeIsAFailureThatSaysSo) {
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    QDir::setCurrent(scratch.path());
    prompts.chosenFile = "/a.mdb";
    EXPECT_EQ(StartUpFailure(), "Could not write the configuration file: no configuration folder "
                                "is known, as neither XDG_CONFIG_HOME nor HOME is set");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
