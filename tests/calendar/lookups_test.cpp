#include "calendar_test_fixture.h"

#include <functional>

namespace {

using namespace Module1;

class LookupsTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        useCalendar({.saint = {{6, 1, "Theophany of Christ"},
                               {7, 1, "John the Baptist, Synaxis"},
                               {6, 1, "Theophan the Recluse"},
                               {6, 1, "Romanos the Melodist"},
                               {25, 12, "Nativity of Christ"}},
                     .easter = {{1, 5, 2000}, {16, 4, 2023}},
                     .weaster = {{23, 4, 2000}}});
    }
};

TEST_F(LookupsTest, QueryTextsAreJoinedExactly) {
    SearchPascha("2000");
    EXPECT_EQ(QuerySql,
              "SELECT [Day], [Month],[Year]  From EASTER  WHERE Year=2000 ORDER BY [Year];");
    SearchWesternEaster("2000");
    EXPECT_EQ(QuerySql,
              "SELECT [Day], [Month],[Year]  From WEASTER  WHERE Year=2000 ORDER BY [Year];");
    SearchSaintsByDate("6", "1");
    EXPECT_EQ(QuerySql, "SELECT [Day], [Month], [sText] From SAINT  WHERE Day=6  AND Month=1  "
                        "ORDER BY [Month], [Day];");
}

TEST_F(LookupsTest, YearLookupsReadTheirOwnTable) {
    SearchPascha("2000");
    ASSERT_EQ(RowCount, 1);
    EXPECT_EQ(EasterLine(1), "01 / 05 /  2000");
    SearchWesternEaster("2000");
    ASSERT_EQ(RowCount, 1);
    EXPECT_EQ(EasterLine(1), "23 / 04 /  2000");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(LookupsTest, DateWithSeveralRowsYieldsThemInTableOrder) {
    SearchSaintsByDate("6", "1");
    EXPECT_EQ(saintLines(), (QStringList{"06 01 Theophany of Christ", "06 01 Theophan the Recluse",
                                         "06 01 Romanos the Melodist"}));
}

TEST_F(LookupsTest, EmptyResultAfterRowsLeavesNoRows) {
    SearchSaintsByDate("6", "1");
    SearchSaintsByDate("31", "2");
    EXPECT_EQ(RowCount, 0);
    EXPECT_EQ(RowDay.size(), 1);
    EXPECT_EQ(RowText.size(), 1);
    EXPECT_EQ(prompts.messages, QStringList{"No matching records found"});
    SearchPascha("1901");
    EXPECT_EQ(RowCount, 0);
    EXPECT_EQ(RowYear.size(), 1);
    EXPECT_EQ(prompts.messages.size(), 2);
}

// Each lookup reuses the room of the texts before it; none of them may be left behind.
TEST_F(LookupsTest, FewerRowsAfterMoreLeaveOnlyTheirOwn) {
    SearchSaintsByName("");
    ASSERT_EQ(RowCount, 5);
    SearchSaintsByName("theoph");
    EXPECT_EQ(RowCount, 2);
    EXPECT_EQ(RowText, (QStringList{"", "Theophany of Christ", "Theophan the Recluse"}));
    EXPECT_EQ(saintLines(),
              (QStringList{"06 01 Theophany of Christ", "06 01 Theophan the Recluse"}));
}

TEST_F(LookupsTest, EachLoaderRebuildsOnlyTheColumnsOfItsKind) {
    SearchPascha("2023");
    SearchSaintsByDate("25", "12");
    EXPECT_EQ(RowYear.value(1), 2023) << "a saint lookup rebuilt the year column";
    EXPECT_EQ(SaintLine(1), "25 12 Nativity of Christ");
    SearchPascha("2000");
    EXPECT_EQ(RowText.value(1), "Nativity of Christ") << "a year lookup rebuilt the text column";
    EXPECT_EQ(EasterLine(1), "01 / 05 /  2000");
}

// Text that is not plain digits would become part of the query, so it never reaches one.
TEST_F(LookupsTest, NumberTextsMustBeDigits) {
    const QStringList notDigits = {
        "", " 2000", "2000 ", "-1", "+6", "20x0", "1 OR 1=1", "٢٠٠٠", "6;DROP TABLE SAINT"};
    for (const QString &text : notDigits) {
        SCOPED_TRACE(text.toStdString());
        QuerySql = "untouched";
        EXPECT_THROW(SearchPascha(text), DatabaseFailure);
        EXPECT_THROW(SearchWesternEaster(text), DatabaseFailure);
        EXPECT_THROW(SearchSaintsByDate(text, "1"), DatabaseFailure);
        EXPECT_THROW(SearchSaintsByDate("1", text), DatabaseFailure);
        EXPECT_EQ(QuerySql, "untouched");
        EXPECT_FALSE(QueryOpen);
    }
}

struct LineCase {
    const char *name;
    qint16 day, month, year;
    QString text;
    QString saintLine, easterLine;
};

TEST(DisplayLines, FollowTheTwoDigitRuleAndTheYearBlank) {
    const LineCase cases[] = {
        {"one digit", 6, 1, 2000, "X", "06 01 X", "06 / 01 /  2000"},
        {"two digits", 31, 12, 998, "", "31 12 ", "31 / 12 /  998"},
        {"zero", 0, 0, 0, "Y", "00 00 Y", "00 / 00 /  0"},
        {"hundred", 100, 123, 2099, "Z", "00 23 Z", "00 / 23 /  2099"},
        {"negative", -5, -12, -44, "W", "-5 12 W", "-5 / 12 / -44"},
        {"extremes", 32767, -32768, 32767, "V", "67 68 V", "67 / 68 /  32767"},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        RowDay = {0, c.day};
        RowMonth = {0, c.month};
        RowYear = {0, c.year};
        RowText = {QString(), c.text};
        RowCount = 1;
        EXPECT_EQ(SaintLine(1), c.saintLine);
        EXPECT_EQ(EasterLine(1), c.easterLine);
    }
    ResetForTesting();
}

// Values that a foreign calendar file may hold and that no 16-bit column can.
struct BadRow {
    const char *name;
    FixtureRow row;
    const char *message;
};

TEST_F(LookupsTest, RowValuesThatCannotBeStoredAreFailures) {
    const BadRow rows[] = {
        {"no day", {QVariant(), 1, "A"}, "whose Day has no value"},
        {"no month", {1, QVariant(), "A"}, "whose Month has no value"},
        {"day too large", {40000, 1, "A"}, "whose Day is 40000, outside -32,768 to 32,767"},
        {"month too small", {1, -40000, "A"}, "whose Month is -40000, outside -32,768 to 32,767"},
        {"day not a number", {"first", 1, "A"}, "whose Day is \"first\", not a number"},
    };
    for (const BadRow &bad : rows) {
        SCOPED_TRACE(bad.name);
        useCalendar({.saint = {{1, 1, "Good"}, bad.row}}, QString("%1.mdb").arg(bad.name));
        EXPECT_EQ(
            DatabaseFailureOf([&] { SearchSaintsByName(""); }),
            lookupFailure(QString("Could not read the calendar database '%1': it holds a row %2")
                              .arg(DatabasePath, bad.message)));
    }
}

// The name lookup passes over rows with no text; the date lookup reads them.
TEST_F(LookupsTest, RowWithNoTextIsAFailure) {
    useCalendar({.saint = {{1, 1, "Good"}, {1, 1, QVariant()}}});
    EXPECT_EQ(
        DatabaseFailureOf([&] { SearchSaintsByDate("1", "1"); }),
        lookupFailure(
            QString("Could not read the calendar database '%1': it holds a row whose sText has "
                    "no value")
                .arg(DatabasePath)));
}

TEST_F(LookupsTest, YearOutOfRangeIsAFailure) {
    useCalendar({.easter = {{1, 5, 70000}}});
    EXPECT_THROW(SearchPascha("70000"), DatabaseFailure);
}

TEST_F(LookupsTest, OtherStoredValuesConvertAsNumbers) {
    useCalendar({.saint = {{2.5, "12", 42}, {3.5, 1.0, "Text"}}});
    SearchSaintsByName("");
    EXPECT_EQ(saintLines(), (QStringList{"04 01 Text", "02 12 42"}));
}

TEST_F(LookupsTest, MostRowsThatFitLoadAndOneMoreFails) {
    useCalendar({.saint = GeneratedSaintRows(32767)}, "full.mdb");
    SearchSaintsByName("");
    EXPECT_EQ(RowCount, 32767);
    EXPECT_EQ(RowText.size(), 32768);

    useCalendar({.saint = GeneratedSaintRows(32768)}, "overfull.mdb");
    EXPECT_EQ(DatabaseFailureOf([&] { SearchSaintsByName(""); }),
              lookupFailure(
                  QString("Could not read the calendar database '%1': the lookup found more than "
                          "32,767 rows, more than the program can show")
                      .arg(DatabasePath)));
}

TEST_F(LookupsTest, AbsentTableOrColumnFailsNamingTheFile) {
    ExecuteSql(pathOf("odd.mdb"), "CREATE TABLE SAINT (Day INTEGER, Month INTEGER, Text TEXT);");
    useDatabaseFile(pathOf("odd.mdb"));
    EXPECT_EQ(
        DatabaseFailureOf([&] { SearchSaintsByDate("1", "1"); }),
        lookupFailure(QString("Could not read the calendar database '%1': no such column: sText")
                          .arg(DatabasePath)));
    EXPECT_EQ(
        DatabaseFailureOf([&] { SearchPascha("2000"); }),
        lookupFailure(QString("Could not read the calendar database '%1': no such table: EASTER")
                          .arg(DatabasePath)));
}

// The choice is kept, so a calendar moved away fails at every start: the failure says why in
// plain words, and how to choose again.
TEST_F(LookupsTest, MissingCalendarSaysSoAndHowToChooseAgain) {
    DatabasePath = pathOf("moved away.mdb");
    EXPECT_EQ(
        DatabaseFailureOf([] { SearchSaintsByName("A"); }),
        lookupFailure(QString("Could not open the calendar database '%1': the file does not exist")
                          .arg(DatabasePath)));
}

} // namespace
