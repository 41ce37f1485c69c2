// Checks of the calendar databases as the build makes them from data/, every language in its
// New and its Old Calendar edition, read through the program's own lookups wherever the
// program would read them.

#include "bundled_editions.h"
#include "configuration_folder.h"
#include "folder_snapshot.h"
#include "module1.h"
#include "qt_printers.h"
#include "recording_prompts.h"
#include "sqlite_rows.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Module1;
using BundledCalendars::Calendar;
using BundledCalendars::Edition;
using BundledCalendars::kEditions;

// A plain day, month and year with no calendar attached: the same type carries the civil results
// of the computations below and the dates read back from the lookups. Nothing checks that the
// three numbers form a real date.
struct CivilDate {
    int day, month, year;
    // The defaulted comparison takes in all three fields, so a right day in the wrong year still
    // fails an expectation.
    bool operator==(const CivilDate &) const = default;
};

// GoogleTest finds this overload through the namespace of CivilDate and uses it when an
// expectation fails. Without it the failure would show the struct as raw bytes instead of
// 5/5/2024.
void PrintTo(const CivilDate &date, std::ostream *out) {
    *out << date.day << '/' << date.month << '/' << date.year;
}

// Counts days on one continuous scale, the Julian day number, so that a Julian date can be handed
// to GregorianDateOfDayNumber without any table of offsets. Julian 25 December 2001 gives 25 + 275
// + 2482365 + 1700 - 32083 = 2452282, which the next function reads as 7 January 2002.
long JulianCalendarDayNumber(int day, int month, int year) {
    // Integer division makes this 1 for January and February and 0 from March on. Those two months
    // are then counted as the end of the year before, which puts the leap day last, where it
    // cannot disturb the lengths of the other months.
    const int a = (14 - month) / 12;
    // Adding 4800 keeps the year positive for the dates used here, so that y / 4 rounds down as
    // the leap day count needs.
    const long y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    // (153 * m + 2) / 5 is the number of days before month m of a year that begins in March: 0 for
    // March, 31 for April, 61 for May. The bare y / 4, with no exception for century years, is
    // what makes this the Julian calendar and not the Gregorian one.
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

// Takes a day number apart from the largest cycle to the smallest: centuries, years within the
// century, days within a year that begins in March, then the month. For 2452282 this goes b = 68,
// c = 677, d = 1, e = 312, m = 10, and so 7 January 2002.
CivilDate GregorianDateOfDayNumber(long dayNumber) {
    // Moves the zero of the count to 1 March of the year -4800 in Gregorian reckoning, so that
    // whole centuries and years can be divided off and the leap day closes each cycle.
    const long a = dayNumber + 32044;
    // 146097 is the number of days in 400 Gregorian years. Multiplying by 4 and adding 3 before
    // the division lets the uneven lengths of the four centuries come out right in whole numbers.
    const long b = (4 * a + 3) / 146097;
    // The product has to be formed before the division by 4. Dividing 146097 by 4 first would drop
    // the remainder and lose days as b grows.
    const long c = a - 146097 * b / 4;
    // The same step one level down: 1461 days make four years, and d is the number of whole years
    // since the century began.
    const long d = (4 * c + 3) / 1461;
    const long e = c - 1461 * d / 4;
    const long m = (5 * e + 2) / 153;
    // Undoes the March start. For m = 10 and m = 11 the term m / 10 is 1, which turns them into
    // January and February and carries the year forward by one; for smaller m it is 0 and the
    // month is simply m + 3.
    return {static_cast<int>(e - (153 * m + 2) / 5 + 1), static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(100 * b + d - 4800 + m / 10)};
}

// Gauss's rule on the Julian calendar, then the Julian date carried to the civil calendar
// through its day number: the date of Pascha as a civil date.
CivilDate Pascha(int year) {
    // The distance in days from 21 March to the Paschal full moon, both Julian, from 0 to 29, by
    // the place of the year in the 19-year cycle. For 2024 the remainder is 10, and (190 + 15) %
    // 30 = 25.
    const int d = (19 * (year % 19) + 15) % 30;
    // The further days needed to reach a Sunday, from 0 to 6. For 2024 the sum is 0 + 4 + 150 + 6
    // = 160, which leaves 6.
    const int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
    // A day counted from the start of March that may run past its end. For 2024 it is 22 + 25 + 6
    // = 53, that is 22 April on the Julian calendar.
    const int marchDay = 22 + d + e;
    // The overflow past 31 must be moved into April before the day number is taken, since the
    // month decides how many days are counted before it.
    const long dayNumber = marchDay > 31 ? JulianCalendarDayNumber(marchDay - 31, 4, year)
                                         : JulianCalendarDayNumber(marchDay, 3, year);
    // The conversion works for any century without a fixed offset of 13 days; in 2024 it carries
    // Julian 22 April to civil 5 May.
    return GregorianDateOfDayNumber(dayNumber);
}

// The Gregorian rule through the golden number and the epact, as Lilius and Clavius gave it.
CivilDate WesternEaster(int year) {
    // The place of the year in the 19-year lunar cycle, counted from 1 to 19. The exception for
    // epact 25 below depends on this count starting at 1.
    const int golden = year % 19 + 1;
    const int century = year / 100 + 1;
    // The century years that were not leap years, less a constant that fits the sum to the
    // weekdays. It is 3 for all the years from 1900 to 2099, since 2000 was a leap year, and would
    // become 4 in 2100.
    const int skippedLeapDays = 3 * century / 4 - 12;
    // Corrects the drift of the 19-year cycle against the moon. It is 1 throughout 1900 to 2099.
    const int moonCorrection = (8 * century + 5) / 25 - 5;
    // Not a date: it is a number whose negative, taken modulo 7, is a day of March that is a
    // Sunday. For 2024 it is 2530 - 3 - 10 = 2517, which points to 3 March.
    const int sunday = 5 * year / 4 - skippedLeapDays - 10;
    // The age of the moon at the start of the year. The sum must not be negative, as % would then
    // give a negative remainder; in the years tested it is at least 11 + 20 + 1 - 3 = 29.
    int epact = (11 * golden + 20 + moonCorrection - skippedLeapDays) % 30;
    // Two exceptions of the Gregorian rule, and both are met in the tested range. In 1981 the
    // epact is 24; left alone it would put Easter on 26 April instead of 19 April. In 1954 it is
    // 25 with golden number 17; left alone it would give 25 April instead of 18 April.
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;
    // The full moon as a day of March. An epact above 23 gives a day before the equinox of 21
    // March, and then the next full moon, 30 days later, is the Paschal one.
    int fullMoon = 44 - epact;
    if (fullMoon < 21)
        fullMoon += 30;
    // Goes on to the Sunday strictly after the full moon, by 1 to 7 days. In 2001 the full moon is
    // day 39 and itself a Sunday, so (2488 + 39) % 7 is 0 and Easter falls a whole week later, on
    // day 46, which is 15 April.
    const int marchDay = fullMoon + 7 - (sunday + fullMoon) % 7;
    return marchDay > 31 ? CivilDate{marchDay - 31, 4, year} : CivilDate{marchDay, 3, year};
}

// The civil date on which the Old Calendar churches keep a church day: the Julian date carried
// to the civil calendar in a common year of this century. The Julian leap day shares the civil
// date of 28 February.
std::pair<int, int> OldCalendarDay(int day, int month) {
    // 2001 has no 29 February, and the day number of such a date would be that of 1 March. Without
    // this step the saints of the leap day would be looked for on 14 March and not on 13 March.
    if (day == 29 && month == 2)
        day = 28;
    // A common year matters for the second half of February: Julian 16 February 2001 becomes 1
    // March, while in a leap year it would become 29 February. The result is therefore never 29
    // February.
    const CivilDate civil = GregorianDateOfDayNumber(JulianCalendarDayNumber(day, month, 2001));
    // The year is dropped because late December dates run into the next one: 25 December 2001
    // comes back as 7 January 2002 and is returned as 7 and 1. The pair is day first, then month.
    return {civil.day, civil.month};
}

// The fixture for checks that go through the program's lookups. Those lookups keep their file,
// results and prompts in state shared by the whole process, so each test sets it up afresh and
// clears it afterwards. It also watches the folder of the database, because a lookup is expected
// to read and leave nothing behind.
class CalendarLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and keeps the test body from running, so no lookup works
        // with a configuration path inside a folder that could not be made.
        ASSERT_TRUE(scratch.isValid());
        // Points the program at a folder inside the temporary directory, so that settings already
        // on the machine do not decide the outcome.
        UseConfigurationFolder(scratch.filePath("config"));
        ResetForTesting();
        // The program is handed the address of a member of this fixture, so that messages are
        // collected in prompts and can be checked at the end of a test.
        SetUserPrompts(&prompts);
        // The default calendar is the starting point. BundledEditionTest replaces it after this
        // function has run.
        useDatabaseFile(KELVARAN_CALENDAR_DATABASE);
    }
    void TearDown() override {
        // An empty list means that nothing in the folder of the database changed while the test
        // ran. The folder is named in the message because it differs between editions.
        EXPECT_EQ(besideCalendar->ChangesNow(), QStringList())
            << "in " << besideCalendar->Folder().toStdString();
        ResetForTesting();
        // The fixture, and prompts with it, is destroyed after this function. The program must let
        // go of the pointer before that, or it would be left pointing at a dead object.
        SetUserPrompts(nullptr);
    }

    // The lookups' file, whose folder must stay byte for byte as it is.
    void useDatabaseFile(const QString &path) {
        // The lookups take no path of their own; they read this shared variable, so a test that
        // needs another file has to set it before it searches.
        DatabasePath = path;
        // emplace throws away an earlier snapshot and starts anew, so TearDown checks the folder
        // of the file chosen last. absolutePath gives the folder without the file name.
        besideCalendar.emplace(QFileInfo(path).absolutePath());
    }

    // Removed from disk with all it holds when the fixture is destroyed.
    QTemporaryDir scratch;
    RecordingPrompts prompts;
    // Optional because the folder is known only once a database has been chosen, and because a
    // second choice has to replace the first.
    std::optional<FolderSnapshot> besideCalendar;
};

// Reads the tables directly instead of through the lookups, since it is the stored rows and their
// order that are checked. The range is 1900 to 2099, one row for each year.
TEST_F(CalendarLookupTest, EveryYearHasOneEasterRowOfEachKindInYearOrder) {
    for (const char *table : {"EASTER", "WEASTER"}) {
        // The query asks for no order, so the rows arrive as SQLite reads them from the table. A
        // missing, doubled or misplaced year shifts the rows and shows up below.
        const auto rows = ReadSqliteRows(KELVARAN_CALENDAR_DATABASE,
                                         (std::string("SELECT Year FROM ") + table).c_str());
        // The size must hold before the loop, which indexes 200 rows without looking at the count
        // again.
        ASSERT_EQ(rows.size(), 200u) << table;
        // Cells come back as optional text, so the expected year is turned into text too, and a
        // NULL would count as a mismatch.
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(rows[i][0], std::to_string(1900 + i)) << table << " row " << i + 1;
    }
}

// Compares the stored dates with dates computed here by separate rules, so a mistake in the data
// cannot confirm itself. Only the default database is searched;
// EasterTablesAreTheDefaultCalendarsOwn carries the result over to every edition.
TEST_F(CalendarLookupTest, PaschaAndWesternEasterAgreeWithTheComputus) {
    for (int year = 1900; year <= 2099; ++year) {
        const QString yearText = QString::number(year);
        SearchPascha(yearText);
        // Results are held in shared arrays that are read from index 1, so the count is checked
        // before the first row is used.
        ASSERT_EQ(RowCount, 1) << "Pascha " << year;
        // This comparison has to come before the next search, which writes its own result into the
        // same arrays.
        EXPECT_EQ((CivilDate{RowDay[1], RowMonth[1], RowYear[1]}), Pascha(year));
        SearchWesternEaster(yearText);
        ASSERT_EQ(RowCount, 1) << "Western Easter " << year;
        EXPECT_EQ((CivilDate{RowDay[1], RowMonth[1], RowYear[1]}), WesternEaster(year));
    }
    // Checked once after all 400 searches: none of them may have raised a message to the user.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Guards the reference functions themselves. If they were wrong, the comparison with the database
// would fail, or pass, for the wrong reason. No lookup is made here.
TEST_F(CalendarLookupTest, TheComputationsThemselvesGiveKnownDates) {
    EXPECT_EQ(Pascha(2024), (CivilDate{5, 5, 2024}));
    // In 2001 both reckonings met on 15 April. They reach it by different routes, the Julian one
    // through 2 April and a day number, so this ties the two functions to each other.
    EXPECT_EQ(Pascha(2001), WesternEaster(2001));
    EXPECT_EQ(WesternEaster(2024), (CivilDate{31, 3, 2024}));
    EXPECT_EQ(WesternEaster(1981), (CivilDate{19, 4, 1981})); // the epact's own corner case
    EXPECT_EQ(OldCalendarDay(25, 12), (std::pair(7, 1)));
    // A Julian date in the second half of February, where the choice of a common year shows: the
    // answer is 1 March and not 29 February.
    EXPECT_EQ(OldCalendarDay(16, 2), (std::pair(1, 3)));
}

// A feast of a fixed day, given by its church day. One entry serves both editions of a language,
// as CivilDayIn turns it into the civil day of the edition under test.
struct FeastCase {
    int day, month; // the church day
    // The opening words of the row as UTF-8. The test compares them as a prefix, so the row may go
    // on after them, but their case and accents must match exactly.
    const char *feast;
};

// A name as a user might type it, with a day on which the search must find it. The same name may
// stand in several entries with different days, and each of them is checked by itself.
struct SaintCase {
    // Capitals, missing accents and letters from another keyboard are deliberate input for the
    // search, which has to fold them. They are not to be tidied into the spelling of the database.
    const char *typed;
    int day, month;                                   // the church day
    // Left out in most entries, where the New Calendar keeps the church day unchanged. In the
    // entries that have it, it is the same civil date that the Old Calendar reaches by conversion:
    // 19 April becomes 2 May, and the New Calendar entry says 2 May as well.
    std::optional<std::pair<int, int>> newCalendar{}; // where the New Calendar keeps it instead
};

// What the checks expect of each language's calendar.
struct LanguageFacts {
    // std::regex works on bytes here, and a Greek or Cyrillic letter is several bytes of UTF-8.
    // Whole words in an alternation still match, but such letters would not work inside brackets,
    // and \b cannot be relied on beside them. This is why the patterns other than the English one
    // end in an explicit stop, space, comma or end of text.
    std::regex honorific; // a row must not begin with one
    // The order of the entries has no effect, as each one is looked up by its own date.
    std::vector<FeastCase> feasts;
    std::vector<SaintCase> saints;
};

// Palm Sunday, the Ascension and Pentecost are great feasts too, but their dates move with
// Pascha, so a calendar of fixed days cannot hold them as rows.
const LanguageFacts &FactsOf(std::string_view language) {
    // Built once, on the first call, because compiling the patterns takes time and the tests ask
    // for the facts repeatedly. The references returned stay valid until the program ends. All
    // days in the table are church days; a civil date appears only as the extra pair of a saint.
    static const std::map<std::string_view, LanguageFacts> facts = {
        {"en",
         {std::regex(
              R"(^(St|Sts|Ss|Saint|Saints|Holy|Our|The|Venerable|Ven|Blessed|Bl|Righteous|)"
              R"(Hieromartyrs?|Martyrs?|Great[- ]?[Mm]artyrs?|Greatmartyrs?|Virgin[- ]?[Mm]artyrs?|)"
              R"(New[- ](Hiero)?[Mm]artyrs?|Protomartyr|Prophet|Prophetess|Apostles?|Evangelist|)"
              R"(Hierarchs?|Father|Mother|Monk|Nun|Right-believing|Rt|Equal|Unmercenar(y|ies)|)"
              R"(Passion-bearers?|Confessor|Most|Glorious|Illustrious|Pious|Elder|Abba|)"
              R"(Hosiomartyr)\b)",
              std::regex::icase),
          {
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
          },
          {
              {"nicholas of myra", 6, 12},
              {"nicholas the wonderworker", 9, 5},
              {"basil the great", 1, 1},
              {"forty martyrs of sebaste", 9, 3},
              {"gregory the theologian", 25, 1},
              {"john chrysostom", 13, 11},
              {"anthony the great", 17, 1},
              {"seraphim of sarov", 2, 1},
              {"sergius of radonezh", 25, 9},
              {"mary of egypt", 1, 4},
              {"george, great martyr", 23, 4},
              {"demetrius of thessalonica", 26, 10},
              {"catherine of alexandria", 25, 11},
              {"panteleimon", 27, 7},
              {"spyridon", 12, 12},
              {"xenia of st petersburg", 24, 1},
              {"JOHN CASSIAN", 29, 2},
              {"michael the archangel", 8, 11},
              {"paul the apostle", 29, 6},
              {"thomas the apostle", 6, 10},
              {"maximus the confessor", 21, 1},
              {"cyril of alexandria", 9, 6},
              {"mark of ephesus", 19, 1},
              {"andrew of crete", 4, 7},
              {"ephraim the syrian", 28, 1},
              {"elijah the prophet", 20, 7},
              {"mary magdalene", 22, 7},
              {"vladimir of kiev", 15, 7},
              {"alexander nevsky", 23, 11},
              {"john of kronstadt", 20, 12},
              {"herman of alaska", 13, 12},
              {"innocent of alaska", 31, 3},
              {"tikhon of moscow", 25, 3},
              {"raphael of brooklyn", 27, 2},
              {"alexis toth", 7, 5},
              {"nektarios", 9, 11},
              {"phanourios", 27, 8},
              {"paraskevi", 26, 7},
              {"kosmas of aitolia", 24, 8},
              {"charalambos", 10, 2},
              {"photini", 26, 2},
              {"gerasimos of kefalonia", 16, 8},
              {"dionysios of zakynthos", 17, 12},
              {"paisios", 12, 7},
              {"porphyrios", 2, 12},
              {"silouan the athonite", 24, 9},
              {"justin popovich", 25, 3, std::pair(7, 4)},
              {"nikolai velimirovich", 5, 3, std::pair(18, 3)},
              {"luke of crimea", 29, 5, std::pair(11, 6)},
              {"john maximovitch", 19, 6, std::pair(2, 7)},
              {"royal martyrs", 4, 7, std::pair(17, 7)},
              {"matrona of moscow", 19, 4, std::pair(2, 5)},
              // Pairs lead with the pair; the saint named second keeps a row of his own.
              {"peter and paul", 29, 6},
              {"cyril and methodius", 11, 5},
              {"methodius", 11, 5},
              {"boris and gleb", 24, 7},
              {"gleb", 24, 7},
              {"peter and fevronia", 25, 6},
              {"cosmas and damian", 1, 11},
              {"damian", 1, 7},
              {"faith, hope and love and their mother sophia", 17, 9},
              {"hope", 17, 9},
              {"joachim and anna", 9, 9},
              {"zechariah and elizabeth", 5, 9},
              {"constantine and helen", 21, 5},
          }}},
        {"el",
         // Apostolos the New is a new martyr's own name, not the title.
         {std::regex(
              R"(^(Άγιος|Αγία|Άγιοι|Αγίες|Όσιος|Οσία|Όσιοι|Οσίες|Ιερομάρτυς|)"
              R"(Ιερομάρτυρας|Ιερομάρτυρες|Μεγαλομάρτυς|Μεγαλομάρτυρας|Μάρτυς|Μάρτυρας|)"
              R"(Μάρτυρες|Οσιομάρτυς|Οσιομάρτυρας|Νεομάρτυς|Νεομάρτυρας|Δίκαιος|Δικαία|)"
              R"(Δίκαιοι|Προφήτης|Προφήτις|Απόστολος(?! ο Νέος)|Απόστολοι|Ευαγγελιστής|Ισαπόστολος|)"
              R"(Ισαπόστολοι|Αγ\.|Οσ\.)(\s|,|$))"),
          {
              {8, 9, "Γενέθλιο της Θεοτόκου"},
              {14, 9, "Ύψωση του Τιμίου Σταυρού"},
              {21, 11, "Εισόδια της Θεοτόκου"},
              {25, 12, "Γέννηση του Χριστού"},
              {6, 1, "Θεοφάνεια"},
              {2, 2, "Υπαπαντή του Κυρίου"},
              {25, 3, "Ευαγγελισμός της Θεοτόκου"},
              {6, 8, "Μεταμόρφωση του Σωτήρος"},
              {15, 8, "Κοίμηση της Θεοτόκου"},
              {1, 1, "Περιτομή του Κυρίου"},
          },
          {
              {"νικολαος", 6, 12},
              {"σπυριδων", 12, 12},
              {"βασιλειος ο μεγας", 1, 1},
              {"δημητριος", 26, 10},
              {"ΑΙΚΑΤΕΡΙΝΗ", 25, 11},
              {"ματρωνα", 19, 4, std::pair(2, 5)},
              {"νεκταριος", 9, 11},
              {"φανουριος", 27, 8},
              {"κυριλλος και μεθοδιος", 11, 5},
              {"παρασκευη", 26, 7},
              {"γεωργιος", 23, 4},
              {"ειρηνη", 5, 5},
              {"κωνσταντινος και ελενη", 21, 5},
              {"ελενη", 21, 5},
              {"χαραλαμπος", 10, 2},
              {"αντωνιος ο μεγας", 17, 1},
              {"αθανασιος ο μεγας", 18, 1},
              {"γρηγοριος ο θεολογος", 25, 1},
              {"τρεις ιεραρχες", 30, 1},
              {"τρυφων", 1, 2},
              {"θεοδωρος ο τηρων", 17, 2},
              {"φωτεινη", 26, 2},
              {"σαραντα μαρτυρες", 9, 3},
              {"νικολαος ο πλανας", 2, 3},
              {"μαρια η αιγυπτια", 1, 4},
              {"σαββας ο νεος", 7, 4},
              {"μαρκος", 25, 4},
              {"ιερεμιας", 1, 5},
              {"ιωαννης ο θεολογος", 8, 5},
              {"αλεξιος τοθ", 7, 5},
              {"λουκας ο ιατρος", 29, 5, std::pair(11, 6)},
              {"βαρθολομαιος", 11, 6},
              {"ονουφριος", 12, 6},
              {"πετρος και παυλος", 29, 6},
              {"παισιος ο αγιορειτης", 12, 7},
              {"μαρινα", 17, 7},
              {"ηλιας", 20, 7},
              {"παντελεημων", 27, 7},
              {"ιωσηφ ο ησυχαστης", 16, 8},
              {"κοσμας ο αιτωλος", 24, 8},
              {"ευφημια", 16, 9},
              {"σιλουανος ο αθωνιτης", 24, 9},
              {"ιννοκεντιος", 23, 9, std::pair(6, 10)},
              {"αρσενιος ο καππαδοκης", 10, 11},
              {"ιωαννης ο χρυσοστομος", 13, 11},
              {"ιακωβος τσαλικης", 22, 11},
              {"ανδρεας", 30, 11},
              {"πορφυριος", 2, 12},
              {"βαρβαρα", 4, 12},
              {"σαββας ο ηγιασμενος", 5, 12},
              {"στεφανος", 27, 12},
          }}},
        {"ru",
         // "Новомученики и исповедники" names the synaxis of the new martyrs, not a title.
         {std::regex(
              R"(^(Свт|Свтт|Прп|Прпп|Мч|Мчч|Мц|Мцц|Сщмч|Сщмчч|Блж|Прав|Прор|Ап|Апп|)"
              R"(Вмч|Вмц|Равноап|Прмч|Прмц|Исп|Святой|Святая|Святые|Святитель|)"
              R"(Святители|Преподобный|Преподобная|Преподобные|Мученик|Мученица|)"
              R"(Мученики|Мученицы|Священномученик|Священномученики|Великомученик|)"
              R"(Великомученица|Блаженный|Блаженная|Праведный|Праведная|Праведные|)"
              R"(Пророк|Апостол|Апостолы|Новомученик|Новомученики(?! и исповедники))(\.|\s|,|$))"),
          {
              {8, 9, "Рождество Пресвятой Богородицы"},
              {14, 9, "Воздвижение"},
              {21, 11, "Введение во храм Пресвятой Богородицы"},
              {25, 12, "Рождество Христово"},
              {6, 1, "Богоявление"},
              {2, 2, "Сретение Господне"},
              {25, 3, "Благовещение Пресвятой Богородицы"},
              {6, 8, "Преображение Господне"},
              {15, 8, "Успение Пресвятой Богородицы"},
              {1, 1, "Обрезание Господне"},
              {1, 10, "Покров Пресвятой Богородицы"},
          },
          {
              {"серафим саровский", 2, 1},
              {"ксения", 24, 1},
              {"сергий радонежский", 25, 9},
              {"николай", 6, 12},
              {"ИОАНН КРОНШТАДТСКИЙ", 20, 12},
              {"матрона московская", 19, 4, std::pair(2, 5)},
              {"петр и феврония", 25, 6},
              {"вера надежда любовь", 17, 9},
              {"надежда", 17, 9},
              {"глеб", 24, 7},
              {"мефодий", 11, 5},
              {"иоаким и анна", 9, 9},
              {"захария и елизавета", 5, 9},
              {"константин и елена", 21, 5},
              {"борис и глеб", 24, 7},
              {"татьяна", 12, 1},
              {"дмитрий донской", 19, 5},
              {"иннокентий московский", 31, 3},
              {"иннокентий московский", 23, 9, std::pair(6, 10)},
              {"новомученики", 25, 1, std::pair(7, 2)},
              {"оптинские", 11, 10},
              {"кирилл и мефодий", 11, 5},
              {"петр и павел", 29, 6},
              {"косма и дамиан", 1, 11},
              {"макарий египетский", 19, 1},
              {"елизавета федоровна", 5, 7},
              {"елизавета", 5, 9},
              {"наталья", 26, 8},
              {"дарья", 19, 3},
              {"илья", 20, 7},
              {"илья муромец", 19, 12},
              {"федор ушаков", 2, 10},
              {"дмитрий солунский", 26, 10},
              {"дмитрий ростовский", 28, 10},
              {"георгий победоносец", 23, 4},
              {"александр невский", 23, 11},
              {"рождество христово", 25, 12},
              {"пантелеимон", 27, 7},
              {"екатерина", 24, 11},
              {"варвара", 4, 12},
              {"спиридон", 12, 12},
              {"василий великий", 1, 1},
              {"иоанн златоуст", 13, 11},
              {"мария египетская", 1, 4},
              {"тихон", 25, 3},
              {"лука крымский", 29, 5, std::pair(11, 6)},
              {"герман аляскинский", 13, 12},
              {"паисий святогорец", 29, 6, std::pair(12, 7)},
              {"ольга", 11, 7},
              {"владимир", 15, 7},
              {"феодосий печерский", 3, 5},
              {"антоний великий", 17, 1},
              {"параскева пятница", 28, 10},
              {"юлия", 16, 7},
              {"нектарий эгинский", 9, 11},
          }}},
        {"ro",
         // "Mărturisitorii ardeleni" names the Transylvanian confessors, not a title.
         {std::regex(
              R"(^(Sfântul|Sfânta|Sfânt|Sfinții|Sfintele|Sf|Cuviosul|Cuvioasa|Cuvios|Cuvioasă|)"
              R"(Cuvioșii|Cuvioasele|Cuv|Preacuviosul|Preacuvioasa|Mucenicul|Mucenica|Mucenic|)"
              R"(Muceniță|Mucenicii|Mucenițele|Mc|Mcc|Sfințitul|Sfințiții|Ierarhul|Ierarhii|Ier|)"
              R"(Marele|Marea|Marii|Dreptul|Dreapta|Drepții|Proorocul|Prorocul|Proorocița|)"
              R"(Prorocița|Prooroc|Proroc|Apostolul|Apostolii|Ap|Evanghelistul|Mărturisitorul|)"
              R"(Mărturisitorii(?! ardeleni)|Fericitul|Fericita|Binecredinciosul|Binecredincioasa|)"
              R"(Întocmai)(\.|\s|,|$))"),
          {
              {8, 9, "Nașterea Maicii Domnului"},
              {14, 9, "Înălțarea Sfintei Cruci"},
              {21, 11, "Intrarea în Biserică a Maicii Domnului"},
              {25, 12, "Nașterea Domnului"},
              {6, 1, "Botezul Domnului"},
              {2, 2, "Întâmpinarea Domnului"},
              {25, 3, "Buna Vestire"},
              {6, 8, "Schimbarea la Față a Domnului"},
              {15, 8, "Adormirea Maicii Domnului"},
              {1, 1, "Tăierea împrejur"},
              {24, 6, "Nașterea Sfântului Ioan Botezătorul"},
              {29, 6, "Petru și Pavel"},
              {29, 8, "Tăierea capului Sfântului Ioan Botezătorul"},
              {1, 10, "Acoperământul Maicii Domnului"},
          },
          {
              {"parascheva", 14, 10},
              {"PARASCHEVA DE LA IASI", 14, 10},
              {"stefan cel mare", 2, 7},
              {"ştefan cel mare", 2, 7}, // s with cedilla, as older keyboards type it
              {"ștefan cel mare", 2, 7}, // s with comma below, the Romanian letter
              {"dimitrie cel nou", 27, 10},
              {"dimitrie, izvoratorul de mir", 26, 10},
              {"constantin brancoveanu", 16, 8},
              {"constantin brâncoveanu", 16, 8},
              {"calinic de la cernica", 11, 4},
              {"ioan iacob de la neamt", 5, 8},
              {"nicodim de la tismana", 26, 12},
              {"paisie de la neamt", 15, 11},
              {"iosif cel nou de la partos", 15, 9},
              {"iosif cel nou de la partoş", 15, 9},
              {"antim ivireanul", 27, 9},
              {"ioan de la prislop", 13, 9},
              {"daniil sihastrul", 18, 12},
              {"teodora de la sihla", 7, 8},
              {"marturisitorii ardeleni", 21, 10},
              {"ilie lacatusu", 22, 7},
              {"ilie lacatuşu", 22, 7},
              {"ioan valahul", 12, 5},
              {"ioan cel nou de la suceava", 2, 6},
              {"andrei saguna", 30, 11},
              {"neagoe basarab", 26, 9},
              {"filofteia", 7, 12},
              {"ioan casian", 29, 2},
              {"dumitru staniloae", 4, 10},
              {"arsenie boca", 28, 11},
              {"nicolae", 6, 12},
              {"vasile cel mare", 1, 1},
              {"grigorie teologul", 25, 1},
              {"ioan gura de aur", 13, 11},
              {"trei ierarhi", 30, 1},
              {"antonie cel mare", 17, 1},
              {"serafim de sarov", 2, 1},
              {"haralambie", 10, 2},
              {"cei patruzeci de mucenici", 9, 3},
              {"maria egipteanca", 1, 4},
              {"gheorghe, mare mucenic", 23, 4},
              {"ilie tesviteanul", 20, 7},
              {"pantelimon", 27, 7},
              {"paraschevi", 26, 7},
              {"ecaterina", 25, 11},
              {"andrei cel intai chemat", 30, 11},
              {"varvara", 4, 12},
              {"spiridon", 12, 12},
              {"nectarie", 9, 11},
              {"paisie aghioritul", 12, 7},
              {"matrona de la moscova", 19, 4, std::pair(2, 5)},
              {"luca al crimeii", 29, 5, std::pair(11, 6)},
              {"nicolae al ii-lea", 4, 7, std::pair(17, 7)},
              // Pairs lead with the pair; the saint named second keeps a row of his own.
              {"mihail si gavriil", 8, 11},
              {"gavriil", 8, 11},
              {"petru si pavel", 29, 6},
              {"pavel", 29, 6},
              {"constantin si elena", 21, 5},
              {"elena", 21, 5},
              {"chiril si metodie", 11, 5},
              {"metodie", 11, 5},
              {"cosma si damian", 1, 11},
              {"damian", 1, 7},
              {"ioachim si ana", 9, 9},
              {"zaharia si elisabeta", 5, 9},
              {"elisabeta", 5, 9},
              {"boris si gleb", 24, 7},
              {"gleb", 24, 7},
              {"petru si fevronia", 25, 6},
              {"credinta, nadejdea si dragostea", 17, 9},
              {"nadejdea", 17, 9},
              {"dragostea", 17, 9},
              {"sofia", 17, 9},
          }}},
        {"bg",
         // Apostolus of Constantinople, a new martyr, bears the name Апостол; it is not the title.
         {std::regex(
              R"(^(Св|Свв|Свети|Света|Светия|Светите|Светии|Преп|Прп|Преподобни|Преподобна|)"
              R"(Мчк|Мчца|Мчци|Сщмчк|Вмчк|Вмчца|Прпмчк|Прпмчца|Прав|Праведни|Праведна|Блажени|)"
              R"(Блажена|Мъченик|Мъченица|Мъченици|Великомъченик|Великомъченица|Свещеномъченик|)"
              R"(Свещеномъченици|Преподобномъченик|Преподобномъченица|Новомъченик|Новомъченица|)"
              R"(Новомъченици|Пророк|Пророчица|Апостол(?! Цариградски)|Апостоли|Евангелист|)"
              R"(Равноапостолен|Равноапостолна|Равноапостолни|Изповедник|Благоверен|Благоверна|)"
              R"(Благоверни)(\.|\s|,|$))"),
          {
              {8, 9, "Рождество на Пресвета Богородица"},
              {14, 9, "Въздвижение на Светия Кръст Господен"},
              {21, 11, "Въведение на Пресвета Богородица в храма"},
              {25, 12, "Рождество Христово"},
              {6, 1, "Богоявление"},
              {2, 2, "Сретение Господне"},
              {25, 3, "Благовещение на Пресвета Богородица"},
              {6, 8, "Преображение Господне"},
              {15, 8, "Успение на Пресвета Богородица"},
              {1, 1, "Обрезание Господне"},
              {24, 6, "Рождество на Иван Кръстител"},
              {29, 6, "Петър и Павел"},
              {29, 8, "Отсичане главата на Иван Кръстител"},
              {1, 10, "Покров на Пресвета Богородица"},
          },
          {
              {"иван рилски", 19, 10},
              {"иван рилски", 18, 8},
              {"иван рилски", 1, 7},
              {"климент охридски", 25, 11},
              {"климент охридски", 27, 7},
              {"седмочисленици", 27, 7},
              {"кирил и методий", 11, 5},
              {"методий", 11, 5},
              {"кирил философ", 14, 2},
              {"ПЕТКА", 14, 10},
              {"борис-михаил", 2, 5},
              {"паисий хилендарски", 19, 6},
              {"софроний врачански", 11, 3},
              {"теодосий търновски", 27, 11},
              {"евтимий търновски", 20, 1},
              {"иларион мъгленски", 21, 10},
              {"злата мъгленска", 18, 10},
              {"наум охридски", 23, 12},
              {"горазд", 27, 7},
              {"ангеларий", 27, 7},
              {"гавриил лесновски", 15, 1},
              {"прохор пшински", 15, 1},
              // й typed as и: the folding drops the breve.
              {"иоаким осоговски", 16, 8},
              {"георги нови софииски", 11, 2},
              {"николай нови софийски", 17, 5},
              {"боян", 28, 3},
              {"михаил воин", 22, 11},
              {"иоан кукузел", 1, 10},
              {"игнатий старозагорски", 8, 10},
              {"никола чудотворец", 6, 12},
              {"никола чудотворец", 9, 5},
              {"георги победоносец", 23, 4},
              {"димитър солунски", 26, 10},
              {"василий велики", 1, 1},
              {"григорий богослов", 25, 1},
              {"иоан златоуст", 13, 11},
              {"атанасий велики", 18, 1},
              {"екатерина", 24, 11},
              {"пантелеимон", 27, 7},
              {"трифон", 1, 2},
              {"харалампий", 10, 2},
              {"мария египетска", 1, 4},
              {"спиридон", 12, 12},
              {"серафим саровски", 2, 1},
              {"матрона московска", 19, 4, std::pair(2, 5)},
              {"лука кримски", 29, 5, std::pair(11, 6)},
              // Pairs lead with the pair; the saint named second keeps a row of his own.
              {"петър и павел", 29, 6},
              {"козма и дамян", 1, 11},
              {"дамян", 1, 7},
              {"константин и елена", 21, 5},
              {"елена", 21, 5},
              {"вяра надежда и любов", 17, 9},
              {"надежда", 17, 9},
              {"иоаким и анна", 9, 9},
              {"захария и елисавета", 5, 9},
              {"борис и глеб", 24, 7},
              {"глеб", 24, 7},
          }}},
        {"sr",
         // The synaxes of the new martyrs are named so; "Кнез Лазар" and "Арханђел Михаило" are
         // how Serbs name and type them.
         {std::regex(
              R"(^(Св|Свв|Прп|Свмч|Свштмч|Мч|Мц|Вмч|Вмц|Свети|Света|Свето|Свете|Светитељ|)"
              R"(Преподобни|Преподобна|Преподобномученик|Преподобномученица|)"
              R"(Свештеномученик|Свештеномученица|Свештеномученици|Мученик|Мученица|Мученици|)"
              R"(Мученице|Великомученик|Великомученица|Новомученик|Новомученица|)"
              R"(Новомученици(?! и исповедници| јасеновачки)|Праведни|Праведна|Праведници|)"
              R"(Блажени|Блажена|Благоверни|Благоверна|Пророк|Пророчица|Апостол|Апостоли|)"
              R"(Јеванђелист|Равноапостолни|Равноапостолна|Исповедник|Исповедница)(\.|\s|,|$))"),
          {
              {8, 9, "Рођење Пресвете Богородице"},
              {14, 9, "Крстовдан"},
              {21, 11, "Ваведење Пресвете Богородице"},
              {25, 12, "Божић"},
              {6, 1, "Богојављење"},
              {2, 2, "Сретење Господње"},
              {25, 3, "Благовести"},
              {6, 8, "Преображење Господње"},
              {15, 8, "Успење Пресвете Богородице"},
              {1, 1, "Обрезање Господње"},
              {1, 10, "Покров Пресвете Богородице"},
              {24, 6, "Рођење Јована Крститеља"},
              {29, 6, "Петар и Павле"},
              {29, 8, "Усековање главе Јована Крститеља"},
          },
          {
              {"сава", 14, 1},
              {"сава српски", 6, 5},
              {"василије острошки", 29, 4},
              {"никола", 6, 12},
              {"кнез лазар", 15, 6},
              {"петка", 14, 10},
              {"јован крститељ", 7, 1},
              {"симеон мироточиви", 13, 2},
              {"петар цетињски", 18, 10},
              {"николај српски", 5, 3, std::pair(18, 3)},
              {"николај српски", 20, 4},
              {"јустин ћелијски", 1, 6},
              {"стефан дечански", 11, 11},
              {"стефан првовенчани", 24, 9},
              {"арсеније сремац", 28, 10},
              {"прохор пчињски", 19, 10},
              {"јоаникије девички", 2, 12},
              {"ЂОРЂЕ КРАТОВАЦ", 11, 2},
              {"гаврило", 13, 12},
              {"стефан штиљановић", 4, 10},
              {"ангелина", 30, 7},
              {"стефан лазаревић", 19, 7},
              {"милица", 19, 7},
              {"јован владимир", 22, 5},
              {"максим бранковић", 18, 1},
              {"јоаникије", 4, 6},
              {"новомученици јасеновачки", 31, 8},
              {"ђорђе", 23, 4},
              {"димитрије солунски", 26, 10},
              {"василије велики", 1, 1},
              {"григорије богослов", 25, 1},
              {"јован златоусти", 13, 11},
              {"арханђел михаило", 8, 11},
              {"илија", 20, 7},
              {"огњена марија", 17, 7},
              {"параскева", 28, 10},
              {"спиридон", 12, 12},
              {"пантелејмон", 27, 7},
              {"трифун", 1, 2},
              {"харалампије", 10, 2},
              {"марија египћанка", 1, 4},
              {"серафим саровски", 2, 1},
              {"матрона московска", 19, 4, std::pair(2, 5)},
              {"лука кримски", 29, 5, std::pair(11, 6)},
              {"пајсије светогорац", 29, 6, std::pair(12, 7)},
              {"јован шангајски", 19, 6, std::pair(2, 7)},
              // Pairs lead with the pair; the saint named second keeps a row of his own.
              {"петар и павле", 29, 6},
              {"павле", 29, 6},
              {"кирило и методије", 11, 5},
              {"методије", 11, 5},
              {"константин и јелена", 21, 5},
              {"јелена", 21, 5},
              {"козма и дамјан", 1, 11},
              {"дамјан", 1, 7},
              {"вера, нада и љубав", 17, 9},
              {"нада", 17, 9},
              {"ЉУБАВ", 17, 9},
              {"јоаким и ана", 9, 9},
              {"захарија и јелисавета", 5, 9},
              {"јелисавета", 5, 9},
              {"борис и глеб", 24, 7},
              {"глеб", 24, 7},
              {"петар и февронија", 25, 6},
          }}},
        {"uk",
         // "Новомученики і сповідники" names the synaxis of the new martyrs, not a title.
         {std::regex(
              R"(^(Св|Свв|Свт|Свтт|Прп|Прпп|Мч|Мчч|Мц|Мцц|Сщмч|Сщмчч|Блж|Прав|Прор|Ап|Апп|Вмч|)"
              R"(Вмц|Рівноап|Прмч|Прмц|Святий|Свята|Святі|Святитель|Святителі|)"
              R"(Преподобний|Преподобна|Преподобні|Мученик|Мучениця|Мученики|Мучениці|)"
              R"(Священномученик|Священномученики|Великомученик|Великомучениця|Блаженний|)"
              R"(Блаженна|Праведний|Праведна|Праведні|Пророк|Апостол|Апостоли|Рівноапостольний|)"
              R"(Рівноапостольна|Благовірний|Благовірна|Преподобномученик|Преподобномучениця|)"
              R"(Сповідник|Новомученик|Новомученики(?! і сповідники))(\.|\s|,|$))"),
          {
              {8, 9, "Різдво Пресвятої Богородиці"},
              {14, 9, "Воздвиження Чесного і Животворчого Хреста Господнього"},
              {21, 11, "Введення в храм Пресвятої Богородиці"},
              {25, 12, "Різдво Христове"},
              {6, 1, "Богоявлення"},
              {2, 2, "Стрітення Господнє"},
              {25, 3, "Благовіщення Пресвятої Богородиці"},
              {6, 8, "Преображення Господнє"},
              {15, 8, "Успіння Пресвятої Богородиці"},
              {1, 1, "Обрізання Господнє"},
              {24, 6, "Різдво Іоана Предтечі"},
              {29, 6, "Петро і Павло"},
              {29, 8, "Усікновення глави Іоана Предтечі"},
              {1, 10, "Покрова Пресвятої Богородиці"},
          },
          {
              {"володимир великий", 15, 7},
              {"володимир", 15, 7},
              {"ольга", 11, 7},
              {"антоній печерський", 10, 7},
              {"феодосій печерський", 3, 5},
              {"феодосій печерський", 14, 8},
              {"собор преподобних отців києво-печерських", 28, 9},
              {"собор преподобних отців києво-печерських", 28, 8},
              {"іов почаївський", 28, 10},
              {"іов почаївський", 28, 8},
              {"іов почаївський", 6, 5},
              // ї typed as і: the folding drops the diaeresis.
              {"іов почаівський", 28, 10},
              {"петро могила", 31, 12},
              {"ярослав мудрий", 20, 2},
              {"нестор літописець", 27, 10},
              {"агапіт печерський", 1, 6},
              {"аліпій іконописець", 17, 8},
              {"димитрій ростовський", 28, 10},
              {"димитрій ростовський", 21, 9},
              {"паїсій величковський", 15, 11},
              {"почаївська ікона", 23, 7},
              {"почаївська ікона", 8, 9},
              {"ПЕТРО КАЛНИШЕВСЬКИЙ", 31, 10},
              {"микола", 6, 12},
              {"миколай чудотворець", 6, 12},
              {"миколай чудотворець", 9, 5},
              // The apostrophe as a Ukrainian keyboard types it.
              {"параскева п'ятниця", 28, 10},
              {"юрій переможець", 23, 4},
              {"юрій переможець", 10, 11},
              {"дмитро донський", 19, 5},
              {"дмитро солунський", 26, 10},
              {"іоан золотоуст", 13, 11},
              {"василій великий", 1, 1},
              {"григорій богослов", 25, 1},
              {"собор архистратига михаїла", 8, 11},
              {"андрій первозваний", 30, 11},
              {"катерина", 24, 11},
              {"варвара", 4, 12},
              {"тетяна", 12, 1},
              {"серафим саровський", 2, 1},
              {"матрона московська", 19, 4, std::pair(2, 5)},
              {"лука кримський", 29, 5, std::pair(11, 6)},
              // Pairs lead with the pair; the saint named second keeps a row of his own.
              {"петро і павло", 29, 6},
              {"кирило і мефодій", 11, 5},
              {"мефодій", 11, 5},
              {"борис і гліб", 24, 7},
              {"борис і гліб", 2, 5},
              {"гліб", 24, 7},
              {"віра надія любов", 17, 9},
              {"надія", 17, 9},
              {"костянтин і олена", 21, 5},
              {"олена", 21, 5},
              {"іоаким і анна", 9, 9},
              {"захарія і єлисавета", 5, 9},
              {"петро і февронія", 25, 6},
              {"косма і даміан", 1, 11},
          }}},
    };
    const auto found = facts.find(language);
    // Reached when an edition is bundled in a language that has no entry above. The exception
    // makes GoogleTest fail the test with this text, so a new language cannot slip through with
    // its names unchecked.
    if (found == facts.end())
        throw std::runtime_error("no facts to check the calendar of language " +
                                 std::string(language));
    return found->second;
}

// Makes the last part of a test's name, such as en_NewCalendar. GoogleTest accepts only ASCII
// letters, digits and underscores there and wants every name to be different, so the language and
// the calendar both have to be in it.
std::string EditionName(const Edition &edition) {
    return std::string(edition.language) +
           (edition.calendar == Calendar::New ? "_NewCalendar" : "_OldCalendar");
}
} // namespace

namespace BundledCalendars {
// Stands in the namespace of Edition, outside the unnamed one, because GoogleTest looks for it by
// the type of its argument. A failing test then names the database file it was run on.
void PrintTo(const Edition &edition, std::ostream *out) {
    *out << edition.path;
}
} // namespace BundledCalendars

namespace {

// The civil day on which an edition shows a church day.
std::pair<int, int> CivilDayIn(const Edition &edition, int day, int month,
                               const std::optional<std::pair<int, int>> &newCalendar = {}) {
    // The Old Calendar converts the church day and takes no notice of newCalendar. Christ's
    // Nativity, 25 December, is expected on 7 January.
    if (edition.calendar == Calendar::Old)
        return OldCalendarDay(day, month);
    // The New Calendar uses the church day as it stands unless the entry gives another. For
    // Matrona of Moscow, entered as 19 April with 2 May, both editions are thus expected to show 2
    // May.
    return newCalendar.value_or(std::pair(day, month));
}

// Runs the same checks once for every bundled edition, with the edition as the test's parameter.
// It inherits the prompts, the configuration folder and the watch over the database folder.
class BundledEditionTest : public CalendarLookupTest,
                           public ::testing::WithParamInterface<Edition> {
protected:
    void SetUp() override {
        // The base must go first: it selects the default calendar, and if it ran after the next
        // line, every edition's test would search that one instead.
        CalendarLookupTest::SetUp();
        useDatabaseFile(GetParam().path);
    }
    const LanguageFacts &facts() const { return FactsOf(GetParam().language); }
};

// Reads the table itself, so that rows on impossible dates, which a search by a real day would not
// bring up, are counted too.
TEST_P(BundledEditionTest, EveryDayOfTheYearHasAtLeastTwoRowsAndNoOtherDayExists) {
    // Keyed by month and then day, as the query returns them. The pairs from CivilDayIn are the
    // other way round, day first, so the two must not be mixed.
    std::map<std::pair<int, int>, int> rowsOfDay;
    // value() throws on a NULL and stoi on text that is not a number, and either one fails the
    // test.
    for (const auto &row : ReadSqliteRows(GetParam().path, "SELECT Month, Day FROM SAINT"))
        ++rowsOfDay[std::pair(std::stoi(row[0].value()), std::stoi(row[1].value()))];
    // February has 29 days here because the calendar must have rows for the leap day in both
    // editions.
    static constexpr int daysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = 0;
    // Looking up a day that has no rows adds it to the map with a count of 0. The expectation
    // reports it, and after the loop the map holds all 366 real days whatever the table contained.
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= daysInMonth[month - 1]; ++day, ++days)
            EXPECT_GE(rowsOfDay[std::pair(month, day)], 2) << day << "/" << month;
    // Since the loop has filled in the missing days, a difference here can only come from days
    // that do not exist. One row on 30 February would make the size 367.
    EXPECT_EQ(rowsOfDay.size(), static_cast<size_t>(days));
    // Checks the list of month lengths above, on which the other two expectations rest.
    EXPECT_EQ(days, 366);
}

// Names are stored without a title in front. The test gathers all offending rows before it fails,
// so that one run shows how many there are.
TEST_P(BundledEditionTest, NoRowBeginsWithAnHonorific) {
    // Space at the start, space at the end, or two spaces together anywhere in the text.
    const std::regex looseEnds(R"(^\s|\s$|\s\s)");
    std::vector<std::string> offenders;
    // A NULL text is read as empty here instead of throwing. The honorific pattern is anchored at
    // the start, so a title further inside the name is allowed.
    for (const auto &row : ReadSqliteRows(GetParam().path, "SELECT sText FROM SAINT"))
        if (const std::string text = row[0].value_or("");
            std::regex_search(text, facts().honorific) || std::regex_search(text, looseEnds))
            offenders.push_back(text);
    // The message is put together only when the expectation fails, and then the list has at least
    // one element, so offenders[0] is not touched while the list is empty.
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " rows, the first: " << offenders[0];
}

// Goes through the search by date, as the program does, and demands that the feast be the first
// row of its day, ahead of the saints.
TEST_P(BundledEditionTest, EachGreatFeastOfAFixedDayLeadsItsDay) {
    for (const auto &[churchDay, churchMonth, feast] : facts().feasts) {
        // The same entry leads to different searches: the Dormition, 15 August, is looked up on 15
        // August in a New Calendar edition and on 28 August in an Old one.
        const auto [day, month] = CivilDayIn(GetParam(), churchDay, churchMonth);
        SearchSaintsByDate(QString::number(day), QString::number(month));
        // Protects the reading of row 1 below and repeats the rule that a day has at least two
        // rows. A failure ends the test, and the remaining feasts are not tried.
        ASSERT_GE(RowCount, 2) << feast;
        // fromUtf8 is needed because the table holds the names as UTF-8 bytes, while the lookup
        // gives its text as QString.
        EXPECT_TRUE(RowText[1].startsWith(QString::fromUtf8(feast)))
            << feast << " on " << day << "/" << month << " comes after "
            << RowText[1].toStdString();
    }
    // A search for a day that exists must not show the user any message.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Checks that a typed name leads to the right day. Other rows may be found as well, since many
// saints share a name; one row on the expected day is enough, and its text is not compared.
TEST_P(BundledEditionTest, WellKnownSaintsAreFoundByNameOnTheirDay) {
    for (const auto &[typed, churchDay, churchMonth, newCalendar] : facts().saints) {
        // John Cassian shows the leap day at work: entered as 29 February, he is expected on 29
        // February in the New Calendar and on 13 March in the Old.
        const auto [day, month] = CivilDayIn(GetParam(), churchDay, churchMonth, newCalendar);
        SearchSaintsByName(QString::fromUtf8(typed));
        bool onItsDay = false;
        // Results count from 1 up to and including RowCount. With no rows the loop does not run,
        // onItsDay stays false and the name is reported as not found.
        for (int i = 1; i <= RowCount; ++i)
            onItsDay = onItsDay || (RowDay[i] == day && RowMonth[i] == month);
        // An expectation that is not fatal, so one run lists every name that fails. The row count
        // tells a name that was not found at all from one found on other days.
        EXPECT_TRUE(onItsDay) << typed << " not found on " << day << "/" << month << " among "
                              << RowCount << " rows";
    }
}

// Pascha and Western Easter are stored as civil dates, which do not depend on the edition.
// Equality with the default database, whose dates are checked against the computations above,
// therefore vouches for the tables of every edition.
TEST_P(BundledEditionTest, EasterTablesAreTheDefaultCalendarsOwn) {
    // Neither query asks for an order, so the rows must agree in their sequence as well as in
    // their values.
    for (const char *sql :
         {"SELECT Day, Month, Year FROM EASTER", "SELECT Day, Month, Year FROM WEASTER"})
        EXPECT_EQ(ReadSqliteRows(GetParam().path, sql),
                  ReadSqliteRows(KELVARAN_CALENDAR_DATABASE, sql))
            << sql;
}

// Makes one run of each TEST_P above for every entry of kEditions, so a newly bundled edition is
// tested without any change here. The first argument is left empty, which leaves the names without
// a prefix: BundledEditionTest.NoRowBeginsWithAnHonorific/en_NewCalendar.
INSTANTIATE_TEST_SUITE_P(, BundledEditionTest, ::testing::ValuesIn(kEditions),
                         [](const auto &instance) { return EditionName(instance.param); });

} // namespace
