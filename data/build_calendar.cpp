// Turns the calendar's text files into the SQLite calendar database the program reads.
//
// Usage: kelvaran-build-calendar NEW_OUTPUT OLD_OUTPUT SAINT.tsv EASTER.tsv WEASTER.tsv
//
// Every line of a data file is one row: fields separated by tabs, or a comment beginning with
// '#'. A line that is not well formed stops the build with "file:line: what is wrong" before
// anything is written, so a bad edit can never ship.
//
// The saints are written by their church (Menaion) day. The New Calendar edition puts each on
// that day, or on the civil day its 4th field gives; the Old Calendar edition puts each on the
// civil date on which the Old Calendar churches keep its Menaion day in 1900-2099. Pascha and
// Western Easter are civil dates and go into both editions unchanged.

#include "sqlite_statement.h"
#include "utf8_decoding.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Location {
    std::string file;
    int line;
};

[[noreturn]] void fail(const Location &where, const std::string &what) {
    throw BuildError(where.file + ":" + std::to_string(where.line) + ": " + what);
}

struct Day {
    int day, month;
    bool operator==(const Day &) const = default;
};

struct SaintRow {
    Day menaion;
    // The civil day on which the New Calendar churches keep a saint whom they do not keep on
    // the Menaion day's number: a saint of this century's Old Calendar churches.
    std::optional<Day> newCalendar;
    std::string text;
};

struct YearRow {
    int day, month, year;
};

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, std::optional<int> year) {
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year && !isLeapYear(*year))
        return 28;
    return days[month - 1];
}

// Strict decimal: the fields are written by hand, and "07", " 7" or "+7" would hint at a slip.
int parseNumber(const Location &where, std::string_view field, const char *name, int low,
                int high) {
    const bool digitsOnly =
        !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly || (field.size() > 1 && field.front() == '0'))
        fail(where, std::string(name) + " is not a whole number: '" + std::string(field) + "'");
    long value = 0;
    for (char c : field.substr(0, 9))
        value = value * 10 + (c - '0');
    if (field.size() > 9 || value < low || value > high)
        fail(where, std::string(name) + " " + std::string(field) + " is outside " +
                        std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(value);
}

void checkDate(const Location &where, int day, int month, std::optional<int> year) {
    if (day > daysInMonth(month, year))
        fail(where, "day " + std::to_string(day) + " does not exist in month " +
                        std::to_string(month) +
                        (year ? " of " + std::to_string(*year) : std::string()));
}

void checkText(const Location &where, std::string_view text) {
    if (text.empty())
        fail(where, "the text is empty");
    if (text.front() == ' ' || text.back() == ' ')
        fail(where, "the text begins or ends with a blank");
    for (size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8At(text, i);
        if (!sequence.wellFormed)
            fail(where, "the text is not valid UTF-8 at byte " + std::to_string(i + 1));
        if (sequence.codePoint < 0x20 || sequence.codePoint == 0x7F)
            fail(where, "the text holds a control character at byte " + std::to_string(i + 1));
        i += sequence.length;
    }
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::string expectedFields(size_t fewest, size_t most) {
    return fewest == most ? std::to_string(fewest)
                          : std::to_string(fewest) + " or " + std::to_string(most);
}

// Calls take(location, fields) for every data line of the file.
template <typename Take>
void readRows(const std::string &path, size_t fewestFields, size_t mostFields, Take take) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildError(path + ": cannot be read");
    std::string line;
    Location where{path, 0};
    while (std::getline(in, line)) {
        ++where.line;
        if (!line.empty() && line.back() == '\r')
            fail(where, "the line ends with a carriage return; use plain line feeds");
        if (line.empty())
            fail(where, "the line is empty");
        if (line.front() == '#')
            continue;
        const auto fields = splitFields(line);
        if (fields.size() < fewestFields || fields.size() > mostFields)
            fail(where, "expected " + expectedFields(fewestFields, mostFields) +
                            " fields separated by tabs, found " + std::to_string(fields.size()));
        take(where, fields);
    }
}

std::string dayText(const Day &day) {
    return std::to_string(day.day) + "/" + std::to_string(day.month);
}

constexpr int kCommonYearDays = 365;
constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// In 1900-2099 a Julian date falls 13 days later on the civil calendar.
constexpr int kOldCalendarLag = 13;

// Counted in a common year; the leap day is the caller's to place.
Day dayAfter(const Day &from, int days) {
    int dayOfYear = (kDaysBeforeMonth[from.month - 1] + from.day - 1 + days) % kCommonYearDays;
    int month = 12;
    while (kDaysBeforeMonth[month - 1] > dayOfYear)
        --month;
    return {dayOfYear - kDaysBeforeMonth[month - 1] + 1, month};
}

constexpr Day kLeapDay{29, 2};
constexpr Day kLastDayOfFebruary{28, 2};
// In a leap year the civil 29 February is the Julian 16 February.
constexpr Day kMenaionDayOfCivilLeapDay{16, 2};

// The civil day on which the Old Calendar churches keep a Menaion day. The Julian leap day goes
// with 28 February, whose civil date it shares in a common year.
Day oldCalendarDay(const Day &menaion) {
    return dayAfter(menaion == kLeapDay ? kLastDayOfFebruary : menaion, kOldCalendarLag);
}

Day parseNewCalendarDay(const Location &where, std::string_view field, const Day &menaion) {
    const size_t slash = field.find('/');
    if (slash == std::string_view::npos)
        fail(where, "the New Calendar day is not written day/month: '" + std::string(field) + "'");
    const Day day{parseNumber(where, field.substr(0, slash), "New Calendar day", 1, 31),
                  parseNumber(where, field.substr(slash + 1), "New Calendar month", 1, 12)};
    checkDate(where, day.day, day.month, std::nullopt);
    // It is the civil date the Old Calendar churches keep, so both editions agree on it; any
    // other day is a slip of the pen.
    const Day expected = oldCalendarDay(menaion);
    if (day != expected)
        fail(where, "the New Calendar day " + dayText(day) + " is not the civil date of " +
                        dayText(menaion) + " on the Old Calendar, " + dayText(expected));
    return day;
}

std::vector<SaintRow> readSaints(const std::string &path) {
    std::vector<SaintRow> rows;
    readRows(path, 3, 4, [&](const Location &where, const std::vector<std::string_view> &fields) {
        const Day menaion{parseNumber(where, fields[0], "day", 1, 31),
                          parseNumber(where, fields[1], "month", 1, 12)};
        checkDate(where, menaion.day, menaion.month, std::nullopt);
        checkText(where, fields[2]);
        std::optional<Day> newCalendar;
        if (fields.size() == 4)
            newCalendar = parseNewCalendarDay(where, fields[3], menaion);
        rows.push_back({menaion, newCalendar, std::string(fields[2])});
    });
    return rows;
}

// A row as it stands in one edition. Within a day the rows keep the file's order, and rows
// that join a day from another day follow the day's own.
struct PlacedRow {
    Day day;
    bool joinsTheDay;
    const std::string *text;
};

std::vector<PlacedRow> inCalendarOrder(std::vector<PlacedRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const PlacedRow &a, const PlacedRow &b) {
        return std::tie(a.day.month, a.day.day, a.joinsTheDay) <
               std::tie(b.day.month, b.day.day, b.joinsTheDay);
    });
    return rows;
}

std::vector<PlacedRow> newCalendarEdition(const std::vector<SaintRow> &saints) {
    std::vector<PlacedRow> rows;
    for (const SaintRow &saint : saints)
        rows.push_back(saint.newCalendar ? PlacedRow{*saint.newCalendar, true, &saint.text}
                                         : PlacedRow{saint.menaion, false, &saint.text});
    return inCalendarOrder(std::move(rows));
}

std::vector<PlacedRow> oldCalendarEdition(const std::vector<SaintRow> &saints) {
    std::vector<PlacedRow> rows;
    for (const SaintRow &saint : saints) {
        rows.push_back({oldCalendarDay(saint.menaion), saint.menaion == kLeapDay, &saint.text});
        // The civil leap day shows what is kept on it, though a table of fixed days cannot
        // follow the leap year for the days after it.
        if (saint.menaion == kMenaionDayOfCivilLeapDay)
            rows.push_back({kLeapDay, false, &saint.text});
    }
    return inCalendarOrder(std::move(rows));
}

std::vector<YearRow> readYears(const std::string &path) {
    std::vector<YearRow> rows;
    std::map<int, int> lineOfYear;
    readRows(path, 3, 3, [&](const Location &where, const std::vector<std::string_view> &fields) {
        const int day = parseNumber(where, fields[0], "day", 1, 31);
        const int month = parseNumber(where, fields[1], "month", 1, 12);
        const int year = parseNumber(where, fields[2], "year", 1, 32767);
        checkDate(where, day, month, year);
        // One date per year: a second row would make the lookup show two dates.
        const auto [known, inserted] = lineOfYear.emplace(year, where.line);
        if (!inserted)
            fail(where, "year " + std::to_string(year) + " is already given on line " +
                            std::to_string(known->second));
        rows.push_back({day, month, year});
    });
    return rows;
}

class Database {
public:
    explicit Database(const std::string &path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw BuildError(path + ": " + message());
    }
    ~Database() { sqlite3_close(db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void execute(const char *sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw BuildError(std::string("SQLite: ") + message());
    }

    // Runs one prepared INSERT per row; bind(statement, row) binds its values.
    template <typename Row, typename Bind>
    void insert(const char *sql, const std::vector<Row> &rows, Bind bind) {
        sqlite3_stmt *prepared = nullptr;
        const int outcome = sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr);
        const SqliteStatement statement(prepared);
        if (outcome != SQLITE_OK)
            throw BuildError(std::string("SQLite: ") + message());
        for (const Row &row : rows) {
            bind(statement.get(), row);
            if (sqlite3_step(statement.get()) != SQLITE_DONE)
                throw BuildError(std::string("SQLite: ") + message());
            sqlite3_reset(statement.get());
        }
    }

private:
    std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    sqlite3 *db = nullptr;
};

void writeDatabase(const std::string &path, const std::vector<PlacedRow> &saints,
                   const std::vector<YearRow> &pascha, const std::vector<YearRow> &western) {
    Database db(path);
    db.execute("BEGIN");
    db.execute("CREATE TABLE SAINT (Day INTEGER NOT NULL, Month INTEGER NOT NULL,"
               " sText TEXT NOT NULL)");
    db.execute("CREATE TABLE EASTER (Day INTEGER NOT NULL, Month INTEGER NOT NULL,"
               " Year INTEGER NOT NULL)");
    db.execute("CREATE TABLE WEASTER (Day INTEGER NOT NULL, Month INTEGER NOT NULL,"
               " Year INTEGER NOT NULL)");
    // Lookups by day and month walk this index, which keeps one day's rows in data order.
    db.execute("CREATE INDEX SaintByDate ON SAINT (Month, Day)");
    db.insert("INSERT INTO SAINT VALUES (?, ?, ?)", saints,
              [](sqlite3_stmt *s, const PlacedRow &row) {
                  sqlite3_bind_int(s, 1, row.day.day);
                  sqlite3_bind_int(s, 2, row.day.month);
                  sqlite3_bind_text(s, 3, row.text->c_str(), -1, SQLITE_STATIC);
              });
    const auto bindYear = [](sqlite3_stmt *s, const YearRow &row) {
        sqlite3_bind_int(s, 1, row.day);
        sqlite3_bind_int(s, 2, row.month);
        sqlite3_bind_int(s, 3, row.year);
    };
    db.insert("INSERT INTO EASTER VALUES (?, ?, ?)", pascha, bindYear);
    db.insert("INSERT INTO WEASTER VALUES (?, ?, ?)", western, bindYear);
    db.execute("COMMIT");
}

struct Edition {
    std::string output;
    std::vector<PlacedRow> saints;
};

void build(const std::string &newOutput, const std::string &oldOutput, const std::string &saintFile,
           const std::string &paschaFile, const std::string &westernFile) {
    const auto saints = readSaints(saintFile);
    const auto pascha = readYears(paschaFile);
    const auto western = readYears(westernFile);
    const Edition editions[] = {{newOutput, newCalendarEdition(saints)},
                                {oldOutput, oldCalendarEdition(saints)}};
    // Written beside the targets and renamed, so a failed run never leaves half a database
    // nor one edition newer than the other.
    const auto partial = [](const Edition &edition) { return edition.output + ".partial"; };
    try {
        for (const Edition &edition : editions) {
            std::filesystem::remove(partial(edition));
            writeDatabase(partial(edition), edition.saints, pascha, western);
        }
        for (const Edition &edition : editions)
            std::filesystem::rename(partial(edition), edition.output);
    } catch (...) {
        for (const Edition &edition : editions)
            std::filesystem::remove(partial(edition));
        throw;
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        std::cerr << "usage: " << argv[0]
                  << " NEW_OUTPUT OLD_OUTPUT SAINT.tsv EASTER.tsv WEASTER.tsv\n";
        return 2;
    }
    try {
        build(argv[1], argv[2], argv[3], argv[4], argv[5]);
    } catch (const std::exception &failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
