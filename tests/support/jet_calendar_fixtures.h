#pragma once

#include "fixture_database.h"
#include "jet_import.h"
#include "jet_writer.h"

#include <QList>
#include <ostream>

// Calendars written both as Jet files and as SQLite files, so that every lookup can be run on
// both and compared. The Jet file also holds a deleted SAINT row and a deleted EASTER row, which
// must never be read.
struct JetCalendarCase {
    const char *name;
    JetWriter::Format format;
    quint16 codePage;
    CalendarFixture calendar;
};

inline void PrintTo(const JetCalendarCase &jetCase, std::ostream *out) {
    *out << jetCase.name;
}

// Jet 4 with Latin, Cyrillic and Greek text; Jet 3 in code page 1251 (Cyrillic) and in code
// page 1253 (Greek). Each has apostrophes, accents where the code page has them, a NULL and an
// empty sText, and a text long enough for Jet 3's jump table.
QList<JetCalendarCase> JetCalendarCases();

// The SAINT row and EASTER row that the Jet file holds as deleted rows.
FixtureRow DeletedSaintRow();
FixtureRow DeletedEasterRow();

// The Jet file of the case: its calendar, with the deleted rows among the live ones.
JetWriter::Database JetDatabaseFor(const JetCalendarCase &jetCase);

// Has the engine run the Jet reader that the build made, with the program's time limit or a
// shorter one.
void UseBuiltJetReader(std::chrono::milliseconds limit = Jet::ReadTimeLimit);
