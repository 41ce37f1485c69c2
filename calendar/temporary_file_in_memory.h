#pragma once

// SQLite's temporary files (a sort too large for its cache, a temporary table or index, a
// statement's journal) kept in memory instead of the system's temporary folder, so that a lookup
// never creates a file anywhere. Their bytes come from SQLite's own allocator, so the engine's
// memory limit covers them: a file that would grow past it fails the query as any other
// allocation does, with the limit's message.

struct sqlite3_file;

namespace Engine {

// The room such a file takes in the structure SQLite allocates for an open file.
int TemporaryFileInMemoryBytes();

// Opens an empty temporary file in file, which has at least TemporaryFileInMemoryBytes().
int OpenTemporaryFileInMemory(sqlite3_file *file, int flags, int *outFlags);

} // namespace Engine
