/*
 * Defines the statement deleter out of line, so users of the header need no sqlite3.h.
 */
#include "sqlite_statement.h"

#include <sqlite3.h>

void FinalizeStatement::operator()(sqlite3_stmt *statement) const {
    sqlite3_finalize(statement);
}
