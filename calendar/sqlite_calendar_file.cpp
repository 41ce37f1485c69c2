#include "sqlite_calendar_file.h"

#include "database_failure.h"
#include "file_name_encoding.h"

#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace Engine {
namespace {

// Not followed if it is a link: SQLite opens neither file through one.
std::optional<struct stat> Beside(const QString &path, const char *suffix) {
    struct stat status {};
    if (::lstat(FileNames::Encode(path + suffix).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// An empty log, as a writer that stopped cleanly may leave, holds no change.
bool HoldsLoggedChanges(const std::optional<struct stat> &log) {
    return log && !(S_ISREG(log->st_mode) && log->st_size == 0);
}

// A URI with an empty authority, so that no part of the path is ever taken for a host or
// parameter.
QByteArray FileUri(const QString &absolutePath, const char *parameters) {
    return "file://" + FileNames::Encode(absolutePath).toPercentEncoding("/") + "?" + parameters;
}

// How a file is opened, and whether its log is indexed in memory rather than in its "-shm".
struct Reading {
    QByteArray uri;
    bool logIndexInMemory = false;
};

Reading ReadingFor(const QString &absolutePath, bool walMode) {
    const bool loggedChanges = HoldsLoggedChanges(Beside(absolutePath, "-wal"));
    if (!loggedChanges && walMode)
        return {FileUri(absolutePath, "mode=ro&immutable=1")};
    if (loggedChanges && !Beside(absolutePath, "-shm"))
        return {FileUri(absolutePath, "mode=ro&vfs=unix-none"), true};
    return {FileUri(absolutePath, "mode=ro&readonly_shm=1")};
}

} // namespace

std::shared_ptr<sqlite3> OpenSQLiteCalendarFile(const QString &absolutePath, bool walMode) {
    const Reading reading = ReadingFor(absolutePath, walMode);
    sqlite3 *handle = nullptr;
    const int opened =
        sqlite3_open_v2(reading.uri.constData(), &handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<sqlite3> connection(handle, sqlite3_close_v2);
    if (opened != SQLITE_OK)
        throw CouldNotOpen(absolutePath, handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                                : QString::fromUtf8(sqlite3_errstr(opened)));
    // A reader's close would otherwise try to fold the log into the file.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(handle, LockWaitMilliseconds);
    // Set before the first read, which is when SQLite decides where the log's index is kept.
    if (reading.logIndexInMemory && sqlite3_exec(handle, "PRAGMA locking_mode = EXCLUSIVE", nullptr,
                                                 nullptr, nullptr) != SQLITE_OK)
        throw CouldNotOpen(absolutePath, QString::fromUtf8(sqlite3_errmsg(handle)));
    return connection;
}

QString ReadingFailure(const QString &absolutePath, int extendedErrorCode) {
    if (extendedErrorCode == SQLITE_READONLY_ROLLBACK)
        return QString("a change to it was interrupted, and its journal '%1-journal' lies beside "
                       "it; opening the calendar once in a program that may change it undoes "
                       "that change")
            .arg(absolutePath);
    if ((extendedErrorCode & 0xff) == SQLITE_BUSY)
        return QString("another program kept it locked for more than %1 seconds")
            .arg(LockWaitMilliseconds / 1000);
    return {};
}

} // namespace Engine
