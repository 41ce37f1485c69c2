#include "sqlite_rows.h"

#include "sqlite_statement.h"

#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

[[noreturn]] void Fail(const std::string &path, sqlite3 *db) {
    throw std::runtime_error(path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

std::vector<SqliteRow> ReadSqliteRows(const std::string &path, const char *sql) {
    sqlite3 *opened = nullptr;
    const int openResult = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const Connection db(opened, &sqlite3_close);
    if (openResult != SQLITE_OK)
        Fail(path, db.get());
    sqlite3_stmt *prepared = nullptr;
    const int prepareResult = sqlite3_prepare_v2(db.get(), sql, -1, &prepared, nullptr);
    const SqliteStatement statement(prepared);
    if (prepareResult != SQLITE_OK)
        Fail(path, db.get());
    std::vector<SqliteRow> rows;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        SqliteRow &row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
            const auto *text =
                reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), i));
            row.push_back(text ? SqliteValue(text) : std::nullopt);
        }
    }
    if (step != SQLITE_DONE)
        Fail(path, db.get());
    return rows;
}
