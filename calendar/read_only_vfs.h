#pragma once

// SQLite's file layer under every calendar file the engine opens: it hands every file to SQLite's
// own layer for reading only, never with the right to create one, and refuses every write,
// truncation and removal. The calendar's log and journal are opened only if they are there; a
// file that another program removes or creates at that moment makes the open fail, and the
// lookup reads again, but nothing is ever created beside the calendar. SQLite's temporary files
// are kept in memory (temporary_file_in_memory.h), so nothing is created anywhere else either.

namespace Engine {

enum class LockingLayer {
    Ordinary, // SQLite's own, with its locks
    None,     // SQLite's layer without any locks
};

// The name to give SQLite for the layer over the given one; registered at the first call.
const char *ReadOnlyVfsName(LockingLayer over);

} // namespace Engine
