#pragma once

#include <optional>
#include <string>
#include <vector>

// A value read back from an SQLite file as text; NULL has no text.
using SqliteValue = std::optional<std::string>;
using SqliteRow = std::vector<SqliteValue>;

// Every row that sql gives on the database file at path, in the order SQLite gives them, each
// column as text. The file is opened read-only. Throws std::runtime_error when the file cannot
// be opened or the SQL fails, so a failed read is never taken for an empty table.
std::vector<SqliteRow> ReadSqliteRows(const std::string &path, const char *sql);
