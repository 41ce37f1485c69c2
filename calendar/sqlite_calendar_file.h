#pragma once

// Opens an SQLite calendar file so that nothing is ever created or written beside it, whatever
// its journal mode, while the lookups still see its committed content.
//
// A reader that opens a file in WAL mode the ordinary way creates the "-wal" and "-shm" files
// beside it, or rewrites a "-shm" that is there, and fails in a folder it may not write to.
// So the files beside the calendar decide how it is opened:
// - WAL mode and no "-wal" content: every committed change is in the file itself, which is read
//   as immutable (no locks, nothing beside it looked at);
// - a "-wal" with content and its "-shm": both are read, the "-shm" through a read-only mapping;
// - a "-wal" with content but no "-shm": read through an index of the log kept in this process's
//   memory, which SQLite builds only for a connection in exclusive locking mode, and so without
//   locks, since a file opened read-only cannot take that mode's exclusive lock. A writer keeps
//   the "-shm" for as long as it runs, so none is writing then, short of one that has locked the
//   file for itself alone;
// - any other file (rollback journal mode) is read with the ordinary shared locks, which write
//   nothing; a journal left by an interrupted change is reported, since only a writer can undo
//   it.

#include <QString>
#include <memory>

struct sqlite3;

namespace Engine {

// walMode: the file's header says its journal is a write-ahead log. Throws DatabaseFailure.
std::shared_ptr<sqlite3> OpenSQLiteCalendarFile(const QString &absolutePath, bool walMode);

// Why a query on such a file failed, for the failures that the way of reading it explains;
// empty otherwise.
QString ReadingFailure(const QString &absolutePath, int extendedErrorCode);

// How long a reader waits for another program's change to the file to end.
inline constexpr int LockWaitMilliseconds = 2000;

} // namespace Engine
