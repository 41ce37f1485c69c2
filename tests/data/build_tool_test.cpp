// The build step that turns a language's data files into its two calendar databases: a
// malformed line stops it with "file:line: what is wrong", and a good set of files becomes the
// three tables of each edition, the New Calendar on the church days, the Old Calendar on the
// civil dates on which the Old Calendar churches keep them.

#include "run_command.h"
#include "sqlite_rows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kSaints = "# day\tmonth\ttext\n"
                            "1\t1\tCircumcision of Christ\n"
                            "1\t1\tBasil the Great\n"
                            "29\t2\tJohn Cassian\n"
                            "6\t1\tTheophany of Christ\n";
const std::string kPascha = "# day\tmonth\tyear\n22\t4\t1900\n14\t4\t1901\n";
const std::string kWestern = "# day\tmonth\tyear\n15\t4\t1900\n7\t4\t1901\n";

class BuildToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.isValid()); }

    std::string path(const char *name) const { return scratch.filePath(name).toStdString(); }

    void write(const char *name, const std::string &content) const {
        QFile file(scratch.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    CommandResult build(const std::string &saints, const std::string &pascha = kPascha,
                        const std::string &western = kWestern) const {
        write("saint.tsv", saints);
        write("easter.tsv", pascha);
        write("weaster.tsv", western);
        return RunCommand({KELVARAN_BUILD_TOOL, output(), oldCalendarOutput(), path("saint.tsv"),
                           path("easter.tsv"), path("weaster.tsv")});
    }

    std::string output() const { return path("KelvaranCalender.mdb"); }
    std::string oldCalendarOutput() const { return path("KelvaranCalender-OldCalendar.mdb"); }

    std::vector<std::string> rows(const char *sql) const { return rowsOf(output(), sql); }

    // Each row as its values joined by "|", NULL as "NULL".
    static std::vector<std::string> rowsOf(const std::string &database, const char *sql) {
        std::vector<std::string> lines;
        for (const SqliteRow &row : ReadSqliteRows(database, sql)) {
            std::string line;
            for (const SqliteValue &value : row)
                line += (line.empty() ? "" : "|") + value.value_or("NULL");
            lines.push_back(line);
        }
        return lines;
    }

    QTemporaryDir scratch;
};

TEST_F(BuildToolTest, WellFormedFilesBecomeTheThreeTablesInCalendarOrder) {
    const auto result = build(kSaints);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(rows("SELECT Day, Month, sText FROM SAINT"),
              (std::vector<std::string>{"1|1|Circumcision of Christ", "1|1|Basil the Great",
                                        "6|1|Theophany of Christ", "29|2|John Cassian"}));
    EXPECT_EQ(rows("SELECT Day, Month, Year FROM EASTER"),
              (std::vector<std::string>{"22|4|1900", "14|4|1901"}));
    EXPECT_EQ(rows("SELECT Day, Month, Year FROM WEASTER"),
              (std::vector<std::string>{"15|4|1900", "7|4|1901"}));
    EXPECT_EQ(rows("SELECT typeof(Day), typeof(Month), typeof(sText) FROM SAINT LIMIT 1"),
              std::vector<std::string>{"integer|integer|text"});
    EXPECT_EQ(rows("SELECT sText FROM SAINT WHERE Day=1 AND Month=1 ORDER BY [Month], [Day]"),
              (std::vector<std::string>{"Circumcision of Christ", "Basil the Great"}));
}

TEST_F(BuildToolTest, BothEditionsHoldTheSameEasterTables) {
    ASSERT_EQ(build(kSaints).exitCode, 0);
    for (const char *sql :
         {"SELECT Day, Month, Year FROM EASTER", "SELECT Day, Month, Year FROM WEASTER"})
        EXPECT_EQ(rowsOf(oldCalendarOutput(), sql), rows(sql)) << sql;
}

struct CalendarRuleCase {
    const char *line;        // church day, month, text and perhaps the New Calendar day
    const char *newCalendar; // the days of its rows in each edition: "day|month", by ","
    const char *oldCalendar;
};

TEST_F(BuildToolTest, EachEditionPutsARowOnTheCivilDateItsChurchesKeep) {
    const CalendarRuleCase cases[] = {
        {"1\t1\tA saint", "1|1", "14|1"},       {"18\t12\tA saint", "18|12", "31|12"},
        {"19\t12\tA saint", "19|12", "1|1"},    {"25\t12\tA saint", "25|12", "7|1"},
        {"16\t2\tA saint", "16|2", "29|2,1|3"}, {"28\t2\tA saint", "28|2", "13|3"},
        {"29\t2\tA saint", "29|2", "13|3"},     {"31\t8\tA saint", "31|8", "13|9"},
        {"19\t4\tA saint\t2/5", "2|5", "2|5"},
    };
    for (const auto &[line, newCalendar, oldCalendar] : cases) {
        const auto result = build(std::string(line) + "\n");
        ASSERT_EQ(result.exitCode, 0) << line << ": " << result.output;
        const auto days = [](const std::vector<std::string> &lines) {
            std::string joined;
            for (const auto &row : lines)
                joined += (joined.empty() ? "" : ",") + row;
            return joined;
        };
        const char *sql = "SELECT Day, Month FROM SAINT ORDER BY rowid";
        EXPECT_EQ(days(rows(sql)), newCalendar) << line;
        EXPECT_EQ(days(rowsOf(oldCalendarOutput(), sql)), oldCalendar) << line;
    }
}

// Within a day the file's order stands, the Julian leap day follows 28 February, and a row that
// the New Calendar keeps on another day follows that day's own rows.
TEST_F(BuildToolTest, EachEditionKeepsTheDaysInCalendarOrder) {
    ASSERT_EQ(build("2\t5\tAthanasius\n19\t4\tMatrona\t2/5\n25\t12\tNativity\n"
                    "29\t2\tCassian\n28\t2\tProterius\n1\t1\tCircumcision\n1\t1\tBasil\n")
                  .exitCode,
              0);
    const char *sql = "SELECT Day, Month, sText FROM SAINT ORDER BY [Month], [Day]";
    EXPECT_EQ(rows(sql), (std::vector<std::string>{
                             "1|1|Circumcision", "1|1|Basil", "28|2|Proterius", "29|2|Cassian",
                             "2|5|Athanasius", "2|5|Matrona", "25|12|Nativity"}));
    EXPECT_EQ(rowsOf(oldCalendarOutput(), sql),
              (std::vector<std::string>{"7|1|Nativity", "14|1|Circumcision", "14|1|Basil",
                                        "13|3|Proterius", "13|3|Cassian", "2|5|Matrona",
                                        "15|5|Athanasius"}));
}

struct MalformedCase {
    const char *name;
    const char *file; // the one file that holds the bad line
    std::string content;
    int line;
    std::string message;
};

TEST_F(BuildToolTest, AMalformedLineStopsTheBuildNamingFileLineAndFault) {
    const MalformedCase cases[] = {
        {"too few fields", "saint.tsv", "# c\n1\t1\n", 2,
         "expected 3 or 4 fields separated by tabs, found 2"},
        {"too many fields", "saint.tsv", "1\t1\tA\t2/5\tB\n", 1,
         "expected 3 or 4 fields separated by tabs, found 5"},
        {"a year row with a fourth field", "easter.tsv", "22\t4\t1900\tx\n", 1,
         "expected 3 fields separated by tabs, found 4"},
        {"New Calendar day without its month", "saint.tsv", "19\t4\tA\t2\n", 1,
         "the New Calendar day is not written day/month: '2'"},
        {"New Calendar day not a number", "saint.tsv", "19\t4\tA\t2/May\n", 1,
         "New Calendar month is not a whole number: 'May'"},
        {"New Calendar day that does not exist", "saint.tsv", "19\t4\tA\t31/4\n", 1,
         "day 31 does not exist in month 4"},
        {"New Calendar day that is not the Old Calendar's", "saint.tsv", "19\t4\tA\t3/5\n", 1,
         "the New Calendar day 3/5 is not the civil date of 19/4 on the Old Calendar, 2/5"},
        {"day not a number", "saint.tsv", "# c\nx\t1\tA\n", 2, "day is not a whole number: 'x'"},
        {"day with a leading zero", "saint.tsv", "06\t1\tA\n", 1,
         "day is not a whole number: '06'"},
        {"signed month", "saint.tsv", "6\t+1\tA\n", 1, "month is not a whole number: '+1'"},
        {"month out of range", "saint.tsv", "1\t13\tA\n", 1, "month 13 is outside 1 to 12"},
        {"day zero", "saint.tsv", "0\t3\tA\n", 1, "day 0 is outside 1 to 31"},
        {"thirty-first of April", "saint.tsv", "31\t4\tA\n", 1, "day 31 does not exist in month 4"},
        {"thirtieth of February", "saint.tsv", "30\t2\tA\n", 1, "day 30 does not exist in month 2"},
        {"empty text", "saint.tsv", "1\t1\t\n", 1, "the text is empty"},
        {"blank before the text", "saint.tsv", "1\t1\t Basil\n", 1,
         "the text begins or ends with a blank"},
        {"broken UTF-8", "saint.tsv", "1\t1\tBas\xffil\n", 1,
         "the text is not valid UTF-8 at byte 4"},
        {"control character", "saint.tsv", "1\t1\tBa\x01sil\n", 1,
         "the text holds a control character at byte 3"},
        {"empty line", "saint.tsv", "1\t1\tA\n\n1\t1\tB\n", 2, "the line is empty"},
        {"carriage return", "weaster.tsv", "15\t4\t1900\r\n", 1,
         "the line ends with a carriage return; use plain line feeds"},
        {"leap day of a common year", "easter.tsv", "29\t2\t1900\n", 1,
         "day 29 does not exist in month 2 of 1900"},
        {"year given twice", "easter.tsv", "# c\n22\t4\t1900\n23\t4\t1900\n", 3,
         "year 1900 is already given on line 2"},
        {"year beyond 16 bits", "weaster.tsv", "1\t4\t40000\n", 1,
         "year 40000 is outside 1 to 32767"},
    };
    for (const auto &bad : cases) {
        const std::string file = bad.file;
        const auto result = build(file == "saint.tsv" ? bad.content : kSaints,
                                  file == "easter.tsv" ? bad.content : kPascha,
                                  file == "weaster.tsv" ? bad.content : kWestern);
        EXPECT_EQ(result.exitCode, 1) << bad.name;
        EXPECT_EQ(result.output,
                  path(bad.file) + ":" + std::to_string(bad.line) + ": " + bad.message + "\n")
            << bad.name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(output()))) << bad.name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(oldCalendarOutput()))) << bad.name;
    }
}

TEST_F(BuildToolTest, AFailedRebuildLeavesTheLastGoodDatabaseWhole) {
    ASSERT_EQ(build(kSaints).exitCode, 0);
    ASSERT_EQ(build("1\t1\n").exitCode, 1);
    EXPECT_EQ(rows("SELECT count(*) FROM SAINT"), std::vector<std::string>{"4"});
    EXPECT_EQ(rowsOf(oldCalendarOutput(), "SELECT count(*) FROM SAINT"),
              std::vector<std::string>{"4"});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(output() + ".partial")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(oldCalendarOutput() + ".partial")));
}

TEST_F(BuildToolTest, AMissingDataFileIsNamed) {
    const auto result = RunCommand({KELVARAN_BUILD_TOOL, output(), oldCalendarOutput(),
                                    path("absent.tsv"), path("absent.tsv"), path("absent.tsv")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, path("absent.tsv") + ": cannot be read\n");
}

} // namespace
