#pragma once

// glib.h first: Debian's mdbtools.h wraps its own include of glib in extern "C". The Windows
// build's libmdb has no GLib: its mdbtools.h brings a small stand-in of its own.
#include "stream_writer.h"

#if __has_include(<glib.h>)
#include <glib.h>
#endif
#include <mdbtools.h>
#include <stdexcept>

// What makes a file unreadable; its text goes to the engine as the reason.
struct ReadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the table of the catalog entry as a Table record and its live rows as Row records.
// Columns of types the calendar has no use for (dates, memos, binaries, ...) are left out.
void ExportTable(MdbCatalogEntry *entry, StreamWriter &out);
