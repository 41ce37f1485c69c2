// The store reads a Jet calendar exactly as it reads an SQLite one: every lookup gives the same
// lines, messages and failures on the Jet file as on an SQLite file of the same rows.

#include "calendar_test_fixture.h"
#include "jet_calendar_fixtures.h"
#include "jet_writer.h"

#include <functional>

namespace {

using namespace Module1;

struct Outcome {
    QStringList lines;
    QStringList messages;
    QString failure;

    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &outcome, std::ostream *out) {
    *out << "lines " << outcome.lines.join(" | ").toStdString() << "; messages "
         << outcome.messages.join(" | ").toStdString() << "; failure "
         << outcome.failure.toStdString();
}

struct Lookup {
    const char *name;
    std::function<void()> run;
    bool saint;
};

const QList<Lookup> &Lookups() {
    static const QList<Lookup> lookups{
        {"several saints of a date", [] { SearchSaintsByDate("6", "1"); }, true},
        {"Cyrillic and Greek by date", [] { SearchSaintsByDate("15", "1"); }, true},
        {"Greek by date", [] { SearchSaintsByDate("12", "12"); }, true},
        {"empty text", [] { SearchSaintsByDate("25", "6"); }, true},
        {"NULL text", [] { SearchSaintsByDate("24", "6"); }, true},
        {"long text", [] { SearchSaintsByDate("30", "6"); }, true},
        {"no saint", [] { SearchSaintsByDate("2", "2"); }, true},
        {"every saint with a text", [] { SearchSaintsByName(""); }, true},
        {"name in another case", [] { SearchSaintsByName("THEOPH"); }, true},
        {"name with an apostrophe", [] { SearchSaintsByName("Patrick's"); }, true},
        {"name without its accent", [] { SearchSaintsByName("basil"); }, true},
        {"Cyrillic name", [] { SearchSaintsByName("серафим"); }, true},
        {"Greek name", [] { SearchSaintsByName("ΣΠΥΡ"); }, true},
        {"deleted saint", [] { SearchSaintsByName("Theophanes"); }, true},
        {"Pascha", [] { SearchPascha("2024"); }, false},
        {"Pascha of a year without one", [] { SearchPascha("1999"); }, false},
        {"Western Easter", [] { SearchWesternEaster("2000"); }, false},
    };
    return lookups;
}

class JetStoreTest : public CalendarTest, public ::testing::WithParamInterface<JetCalendarCase> {
protected:
    Outcome run(const QString &database, const Lookup &lookup) {
        useDatabaseFile(database);
        prompts.messages.clear();
        Outcome outcome;
        try {
            lookup.run();
            for (int i = 1; i <= RowCount; ++i)
                outcome.lines << (lookup.saint ? SaintLine(i) : EasterLine(i));
        } catch (const DatabaseFailure &failure) {
            // The two files have their own names, which the failures give.
            outcome.failure = QString::fromUtf8(failure.what()).replace(database, "CALENDAR");
        }
        outcome.messages = prompts.messages;
        CloseQuery();
        expectFolderUnchanged();
        return outcome;
    }

    QString writeJet(const JetWriter::Database &database) {
        const QString path = pathOf("calendar.mdb");
        JetWriter::WriteFile(path, database);
        return path;
    }

    QString writeSqlite(const CalendarFixture &calendar) {
        const QString path = pathOf("calendar.sqlite");
        WriteCalendarDatabase(path, calendar);
        return path;
    }
};

TEST_P(JetStoreTest, EveryLookupReadsAsOnSqlite) {
    const QString jet = writeJet(JetDatabaseFor(GetParam()));
    const QString sqlite = writeSqlite(GetParam().calendar);
    for (const Lookup &lookup : Lookups()) {
        SCOPED_TRACE(lookup.name);
        EXPECT_EQ(run(jet, lookup), run(sqlite, lookup));
    }
}

// The comparison above would pass if both stores were wrong alike; these lines are known.
TEST_P(JetStoreTest, TextAndDatesComeThroughExactly) {
    DatabasePath = writeJet(JetDatabaseFor(GetParam()));
    const auto lines = [this](const char *name) {
        for (const Lookup &lookup : Lookups())
            if (QString(lookup.name) == name)
                return run(DatabasePath, lookup).lines;
        return QStringList{"no such lookup"};
    };
    EXPECT_EQ(lines("Pascha"), QStringList{"05 / 05 /  2024"});
    EXPECT_EQ(lines("name with an apostrophe"),
              QStringList{"17 03 Patrick's feast, Enlightener of Ireland"});
    EXPECT_EQ(lines("empty text"), QStringList{"25 06 "});
    EXPECT_FALSE(lines("several saints of a date").join('\n').contains("deleted"));
    const QString name = GetParam().name;
    if (name != "Jet3CodePage1253") {
        EXPECT_EQ(lines("Cyrillic name"), QStringList{"15 01 Серафим Саровский"});
    }
    if (name != "Jet3CodePage1251") {
        EXPECT_EQ(lines("Greek by date"), QStringList{"12 12 Σπυρίδων ο Θαυματουργός"});
    }
}

INSTANTIATE_TEST_SUITE_P(Calendars, JetStoreTest, ::testing::ValuesIn(JetCalendarCases()),
                         [](const auto &instance) { return std::string(instance.param.name); });

class LargeJetStoreTest : public JetStoreTest {};

// 33,000 saints: more than one lookup can hold (32,767 rows), over hundreds of data pages.
TEST_F(LargeJetStoreTest, LargeSaintTableReadsAsOnSqlite) {
    const CalendarFixture calendar{GeneratedSaintRows(33000), {{5, 5, 2024}}, {}};
    const QString jet = writeJet(JetWriter::CalendarDatabase(calendar, JetWriter::Format::Jet4));
    const QString sqlite = writeSqlite(calendar);
    const QList<Lookup> lookups{
        {"a date", [] { SearchSaintsByDate("28", "12"); }, true},
        {"a name", [] { SearchSaintsByName("серафим the confessor, number 3299"); }, true},
        {"more rows than a lookup holds", [] { SearchSaintsByName(""); }, true},
    };
    for (const Lookup &lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        const Outcome onJet = run(jet, lookup);
        EXPECT_EQ(onJet, run(sqlite, lookup));
        EXPECT_TRUE(!onJet.lines.isEmpty() || !onJet.failure.isEmpty());
    }
}

} // namespace
