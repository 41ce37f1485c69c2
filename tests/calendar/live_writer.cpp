// Changes a calendar over and over, as another program may while Kelvaran reads it. Each change
// is one transaction that gives every SAINT row the text of the change's number, so a reader that
// sees two numbers, or a row count other than the calendar's, saw no committed state.
//
//   live_writer MODE PATH
// It changes the calendar until its standard input ends, so that the reader decides how long the
// writer runs, however fast or slow the machine is; a minute at most, should nobody close it.
// MODE: "long" (one connection in WAL mode, a TRUNCATE checkpoint after each change),
// "per-change" (a connection in WAL mode opened and closed for each change), "rollback" (a
// connection in rollback journal mode for each change).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <thread>

namespace {

sqlite3 *Open(const char *path) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(path, &db) != SQLITE_OK) {
        std::fprintf(stderr, "live_writer: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void Run(sqlite3 *db, const std::string &sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "live_writer: %s: %s (%d)\n", sql.c_str(), sqlite3_errmsg(db),
                     sqlite3_extended_errcode(db));
        std::exit(2);
    }
}

void Change(sqlite3 *db, long number) {
    Run(db, "UPDATE SAINT SET sText = printf('%d %.*c', " + std::to_string(number) + ", 200, 'x')");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3)
        return 2;
    const std::string_view mode = argv[1];
    const char *path = argv[2];
    std::atomic<bool> inputEnded = false;
    std::thread([&inputEnded] {
        while (std::fgetc(stdin) != EOF) {
        }
        inputEnded = true;
    }).detach();
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    sqlite3 *kept = mode == "long" ? Open(path) : nullptr;
    for (long number = 1; !inputEnded && std::chrono::steady_clock::now() < giveUpAt; ++number) {
        if (kept) {
            Change(kept, number);
            Run(kept, "PRAGMA wal_checkpoint(TRUNCATE)");
            continue;
        }
        sqlite3 *db = Open(path);
        Change(db, number);
        sqlite3_close(db);
        // A moment between changes, in which a reader may take the lock.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (kept)
        sqlite3_close(kept);
    return inputEnded ? 0 : 3;
}
