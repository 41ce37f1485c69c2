#pragma once

// The one owner of a prepared SQLite statement, for every part of the program and its tools:
// the statement is finalized when its owner lets it go, on every way out.

#include <memory>

struct sqlite3_stmt;

struct FinalizeStatement {
    void operator()(sqlite3_stmt *statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
