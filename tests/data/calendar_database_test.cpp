// Checks of the calendar database as the build makes it from data/, read through the program's
// own lookups wherever the program would read it.

#include "module1.h"
#include "qt_printers.h"
#include "recording_prompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace Module1;

struct CivilDate {
    int day, month, year;
    bool operator==(const CivilDate &) const = default;
};

void PrintTo(const CivilDate &date, std::ostream *out) {
    *out << date.day << '/' << date.month << '/' << date.year;
}

long JulianCalendarDayNumber(int day, int month, int year) {
    const int a = (14 - month) / 12;
    const long y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

CivilDate GregorianDateOfDayNumber(long dayNumber) {
    const long a = dayNumber + 32044;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long d = (4 * c + 3) / 1461;
    const long e = c - 1461 * d / 4;
    const long m = (5 * e + 2) / 153;
    return {static_cast<int>(e - (153 * m + 2) / 5 + 1), static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(100 * b + d - 4800 + m / 10)};
}

// Gauss's rule on the Julian calendar, then the Julian date carried to the civil calendar
// through its day number: the date of Pascha as a civil date.
CivilDate Pascha(int year) {
    const int d = (19 * (year % 19) + 15) % 30;
    const int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
    const int marchDay = 22 + d + e;
    const long dayNumber = marchDay > 31 ? JulianCalendarDayNumber(marchDay - 31, 4, year)
                                         : JulianCalendarDayNumber(marchDay, 3, year);
    return GregorianDateOfDayNumber(dayNumber);
}

// The Gregorian rule through the golden number and the epact, as Lilius and Clavius gave it.
CivilDate WesternEaster(int year) {
    const int golden = year % 19 + 1;
    const int century = year / 100 + 1;
    const int skippedLeapDays = 3 * century / 4 - 12;
    const int moonCorrection = (8 * century + 5) / 25 - 5;
    const int sunday = 5 * year / 4 - skippedLeapDays - 10;
    int epact = (11 * golden + 20 + moonCorrection - skippedLeapDays) % 30;
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;
    int fullMoon = 44 - epact;
    if (fullMoon < 21)
        fullMoon += 30;
    const int marchDay = fullMoon + 7 - (sunday + fullMoon) % 7;
    return marchDay > 31 ? CivilDate{marchDay - 31, 4, year} : CivilDate{marchDay, 3, year};
}

class BuiltCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
        ResetForTesting();
        SetUserPrompts(&prompts);
        DatabasePath = KELVARAN_CALENDAR_DATABASE;
    }
    void TearDown() override {
        ResetForTesting();
        SetUserPrompts(nullptr);
    }

    // Every row of a table in the table's own order, each column as text.
    static std::vector<std::vector<std::string>> tableRows(const char *sql) {
        sqlite3 *db = nullptr;
        std::vector<std::vector<std::string>> rows;
        if (sqlite3_open_v2(KELVARAN_CALENDAR_DATABASE, &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    std::vector<std::string> row;
                    for (int i = 0; i < sqlite3_column_count(statement); ++i)
                        row.emplace_back(
                            reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
                    rows.push_back(std::move(row));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }

    QTemporaryDir scratch;
    RecordingPrompts prompts;
};

TEST_F(BuiltCalendarTest, EveryYearHasOneEasterRowOfEachKindInYearOrder) {
    for (const char *table : {"EASTER", "WEASTER"}) {
        const auto rows = tableRows((std::string("SELECT Year FROM ") + table).c_str());
        ASSERT_EQ(rows.size(), 200u) << table;
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(rows[i][0], std::to_string(1900 + i)) << table << " row " << i + 1;
    }
}

TEST_F(BuiltCalendarTest, PaschaAndWesternEasterAgreeWithTheComputus) {
    for (int year = 1900; year <= 2099; ++year) {
        const QString yearText = QString::number(year);
        SearchPascha(yearText);
        ASSERT_EQ(RowCount, 1) << "Pascha " << year;
        EXPECT_EQ((CivilDate{RowDay[1], RowMonth[1], RowYear[1]}), Pascha(year));
        SearchWesternEaster(yearText);
        ASSERT_EQ(RowCount, 1) << "Western Easter " << year;
        EXPECT_EQ((CivilDate{RowDay[1], RowMonth[1], RowYear[1]}), WesternEaster(year));
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(BuiltCalendarTest, TheComputationsThemselvesGiveKnownDates) {
    EXPECT_EQ(Pascha(2024), (CivilDate{5, 5, 2024}));
    EXPECT_EQ(Pascha(2001), WesternEaster(2001));
    EXPECT_EQ(WesternEaster(2024), (CivilDate{31, 3, 2024}));
    EXPECT_EQ(WesternEaster(1981), (CivilDate{19, 4, 1981})); // the epact's own corner case
}

struct FeastCase {
    int day, month;
    const char *feast;
};

// Palm Sunday, the Ascension and Pentecost are great feasts too, but their dates move with
// Pascha, so a calendar of fixed days cannot hold them as rows.
TEST_F(BuiltCalendarTest, EachGreatFeastOfAFixedDayLeadsItsDay) {
    const FeastCase feasts[] = {
        {8, 9, "Nativity of the Theotokos"},
        {14, 9, "Exaltation of the Cross"},
        {21, 11, "Entry of the Theotokos into the Temple"},
        {25, 12, "Nativity of Christ"},
        {6, 1, "Theophany of Christ"},
        {2, 2, "Meeting of Christ in the Temple"},
        {25, 3, "Annunciation of the Theotokos"},
        {6, 8, "Transfiguration of Christ"},
        {15, 8, "Dormition of the Theotokos"},
        {1, 1, "Circumcision of Christ"},
        {24, 6, "Nativity of John the Baptist"},
        {29, 6, "Peter and Paul"},
        {29, 8, "Beheading of John the Baptist"},
        {1, 10, "Protection of the Theotokos"},
    };
    for (const auto &[day, month, feast] : feasts) {
        SearchSaintsByDate(QString::number(day), QString::number(month));
        ASSERT_GE(RowCount, 2) << feast;
        EXPECT_TRUE(RowText[1].startsWith(QLatin1String(feast)))
            << feast << " on " << day << "/" << month << " comes after "
            << RowText[1].toStdString();
    }
}

TEST_F(BuiltCalendarTest, EveryDayOfTheYearHasAtLeastTwoRowsAndNoOtherDayExists) {
    std::map<std::pair<int, int>, int> rowsOfDay;
    for (const auto &row : tableRows("SELECT Month, Day FROM SAINT"))
        ++rowsOfDay[std::pair(std::stoi(row[0]), std::stoi(row[1]))];
    static constexpr int daysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= daysInMonth[month - 1]; ++day, ++days)
            EXPECT_GE(rowsOfDay[std::pair(month, day)], 2) << day << "/" << month;
    EXPECT_EQ(rowsOfDay.size(), static_cast<size_t>(days));
    EXPECT_EQ(days, 366);
}

TEST_F(BuiltCalendarTest, NoRowBeginsWithAnHonorific) {
    const std::regex honorific(
        R"(^(St|Sts|Ss|Saint|Saints|Holy|Our|The|Venerable|Ven|Blessed|Bl|Righteous|)"
        R"(Hieromartyrs?|Martyrs?|Great[- ]?[Mm]artyrs?|Greatmartyrs?|Virgin[- ]?[Mm]artyrs?|)"
        R"(New[- ](Hiero)?[Mm]artyrs?|Protomartyr|Prophet|Prophetess|Apostles?|Evangelist|)"
        R"(Hierarchs?|Father|Mother|Monk|Nun|Right-believing|Rt|Equal|Unmercenar(y|ies)|)"
        R"(Passion-bearers?|Confessor|Most|Glorious|Illustrious|Pious|Elder|Abba|Hosiomartyr)\b)",
        std::regex::icase);
    const std::regex looseEnds(R"(^\s|\s$|\s\s)");
    std::vector<std::string> offenders;
    for (const auto &row : tableRows("SELECT sText FROM SAINT"))
        if (std::regex_search(row[0], honorific) || std::regex_search(row[0], looseEnds))
            offenders.push_back(row[0]);
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " rows, the first: " << offenders[0];
}

struct SaintCase {
    const char *typed;
    int day, month;
};

TEST_F(BuiltCalendarTest, WellKnownSaintsAreFoundByNameOnTheirDay) {
    const SaintCase saints[] = {
        {"Nicholas the Wonderworker", 6, 12},
        {"Basil the Great", 1, 1},
        {"Forty Martyrs of Sebaste", 9, 3},
        {"Gregory the Theologian", 25, 1},
        {"John Chrysostom", 13, 11},
        {"Anthony the Great", 17, 1},
        {"Seraphim of Sarov", 2, 1},
        {"Sergius of Radonezh", 25, 9},
        {"Mary of Egypt", 1, 4},
        {"George, great martyr", 23, 4},
        {"Demetrius of Thessalonica", 26, 10},
        {"Catherine of Alexandria", 25, 11},
        {"Panteleimon", 27, 7},
        {"Spyridon", 12, 12},
        {"xenia of petersburg", 24, 1},
        {"JOHN CASSIAN", 29, 2},
        {"Michael the Archangel", 8, 11},
        {"Paul the Apostle", 29, 6},
    };
    for (const auto &[typed, day, month] : saints) {
        SearchSaintsByName(typed);
        bool onItsDay = false;
        for (int i = 1; i <= RowCount; ++i)
            onItsDay = onItsDay || (RowDay[i] == day && RowMonth[i] == month);
        EXPECT_TRUE(onItsDay) << typed << " not found on " << day << "/" << month << " among "
                              << RowCount << " rows";
    }
}

} // namespace
