#include "calendar_test_fixture.h"

namespace {

using namespace Module1;

const QString AllSaints = "SELECT [Day], [Month], [sText] FROM SAINT ORDER BY [Month], [Day];";
const QString NoSaints = "SELECT [Day], [Month], [sText] FROM SAINT WHERE Day=99;";

class QuerySessionTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        useCalendar({.saint = {{6, 1, "Theophany of Christ"}, {7, 1, "John the Baptist"}}});
    }
};

TEST_F(QuerySessionTest, QueryWithRowsLeavesTheCursorOnTheFirstRowAndShowsNothing) {
    OpenQuery(AllSaints);
    EXPECT_TRUE(QueryOpen);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(QueryRows->Fields(2).Value.toString(), "Theophany of Christ");
}

TEST_F(QuerySessionTest, EmptyResultShowsTheMessageOnceAndStaysOpen) {
    OpenQuery(NoSaints);
    EXPECT_EQ(prompts.messages, QStringList{"No matching records found"});
    EXPECT_TRUE(QueryOpen);
    CloseQuery();
    EXPECT_FALSE(QueryOpen);
    EXPECT_THROW(QueryRows->Close(), DatabaseFailure) << "CloseQuery left the result open";
}

TEST_F(QuerySessionTest, MessageIsShownBeforeTheQueryIsMarkedOpen) {
    bool openWhileShown = true;
    prompts.whileMessageShown = [&] { openWhileShown = QueryOpen; };
    OpenQuery(NoSaints);
    EXPECT_FALSE(openWhileShown);
}

TEST_F(QuerySessionTest, SecondQueryClosesTheFirstResultBeforeOpeningTheDatabase) {
    OpenQuery(AllSaints);
    OpenQuery(AllSaints);
    EXPECT_TRUE(CalendarDb);
    EXPECT_TRUE(QueryOpen);

    // With the calendar moved away the next opening fails; by then the open result is already
    // closed and let go, with the file it was read from.
    DatabasePath = pathOf("moved away.mdb");
    keepFolderAsItIs(scratch.path());
    EXPECT_THROW(OpenQuery(AllSaints), DatabaseFailure);
    EXPECT_FALSE(QueryOpen);
    EXPECT_FALSE(QueryRows);
    EXPECT_FALSE(CalendarDb);
}

TEST_F(QuerySessionTest, CloseQueryIsHarmlessWhenNothingIsOpen) {
    CloseQuery();
    EXPECT_FALSE(QueryOpen);
    OpenQuery(AllSaints);
    CloseQuery();
    CloseQuery();
    EXPECT_FALSE(QueryOpen);
    OpenQuery(AllSaints);
    EXPECT_TRUE(QueryOpen);
}

TEST_F(QuerySessionTest, FailedCloseIsSwallowedAndTriedAgainByTheNextQuery) {
    OpenQuery(AllSaints);
    QueryRows->Close(); // the result can no longer be closed
    CloseQuery();
    EXPECT_TRUE(QueryOpen);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_THROW(OpenQuery(AllSaints), DatabaseFailure);
}

TEST_F(QuerySessionTest, EmptyLocationOpensTheDefaultNameInTheCurrentFolder) {
    WriteCalendarDatabase(pathOf("KelvaranCalender.mdb"), {.saint = {{1, 9, "Indiction"}}});
    keepFolderAsItIs(scratch.path());
    DatabasePath.clear();
    QDir::setCurrent(scratch.path());
    OpenQuery(AllSaints);
    EXPECT_EQ(QueryRows->Fields(2).Value.toString(), "Indiction");
}

TEST_F(QuerySessionTest, ConfiguredLocationIsOpenedWhateverTheCurrentFolder) {
    WriteCalendarDatabase(pathOf("KelvaranCalender.mdb"), {.saint = {{1, 9, "Indiction"}}});
    keepFolderAsItIs(scratch.path());
    QDir::setCurrent(scratch.path());
    OpenQuery(AllSaints);
    EXPECT_EQ(QueryRows->Fields(2).Value.toString(), "Theophany of Christ");
}

TEST_F(QuerySessionTest, MissingCalendarFailsAtTheFirstQueryWithItsPath) {
    DatabasePath = pathOf("moved away.mdb");
    EXPECT_TRUE(DatabaseFailureOf([] { OpenQuery(AllSaints); }).contains(DatabasePath));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
