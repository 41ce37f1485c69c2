#pragma once

// glib.h first: Debian's mdbtools.h wraps its own include of glib in extern "C".
#include "stream_writer.h"

#include <glib.h>
#include <mdbtools.h>
#include <stdexcept>

// What makes a file unreadable; its text goes to the engine as the reason.
struct ReadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the table of the catalog entry as a Table record and its live rows as Row records.
// Columns of types the calendar has no use for (dates, memos, binaries, ...) are left out.
void ExportTable(MdbCatalogEntry *entry, StreamWriter &out);
