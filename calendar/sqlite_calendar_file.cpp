#include "sqlite_calendar_file.h"

#include "database_failure.h"
#include "file_name_encoding.h"
#include "read_only_vfs.h"

#include <sqlite3.h>
#include <thread>

namespace Engine {
namespace {

// A URI with an empty authority, so that no part of the path is ever taken for a host or
// parameter.
// A URI's path starts with a slash: a path of Windows, which starts with its drive (C:/...), gets
// one, which SQLite takes off again.
QByteArray FileUri(const QString &absolutePath, const char *vfs, const char *parameters) {
    const QByteArray path = FileNames::Encode(absolutePath).toPercentEncoding("/");
    return "file://" + (path.startsWith('/') ? path : '/' + path) + "?vfs=" + vfs + "&mode=ro" +
           parameters;
}

// Waits in short steps, so that a reader takes its chance as soon as a writer lets the file go,
// and no longer than the wait allows from the opening.
struct Waiting {
    std::chrono::steady_clock::time_point until;
};

int WaitForWriter(void *waiting, int) {
    if (std::chrono::steady_clock::now() >= static_cast<Waiting *>(waiting)->until)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

} // namespace

ReadingWatch::ReadingWatch(const QString &absolutePath, bool inWalMode)
    : path(absolutePath)
    , walMode(inWalMode)
    , before(Now())
    , reading(ReadingFor(before)) {
    if (reading == Reading::WithSQLiteLocks)
        return;
    // Without SQLite's locks the lookup takes the readers' lock itself, and the files are looked
    // at again under it, since a writer may have come in between.
    FileSystem::Opened file = FileSystem::OpenForReading(path);
    if (!file.file.IsOpen() || !FileSystem::TakeSharedDatabaseLock(file.file))
        throw ChangedWhileRead{path};
    lockHolder = std::move(file.file);
    before = Now();
    if (ReadingFor(before) != reading)
        throw ChangedWhileRead{path};
}

ReadingWatch::States ReadingWatch::Now() const {
    // Not followed if it is a link: SQLite opens neither file through one.
    return {FileSystem::StateOf(path), FileSystem::EntryStateOf(path + "-wal"),
            FileSystem::EntryStateOf(path + "-shm"), FileSystem::EntryStateOf(path + "-journal")};
}

ReadingWatch::Reading ReadingWatch::ReadingFor(const States &states) const {
    if (walMode && !states.log)
        return Reading::Immutable;
    if (walMode && !states.index)
        return Reading::LogIndexInMemory;
    return Reading::WithSQLiteLocks;
}

bool ReadingWatch::ReadWasWhole() const {
    switch (reading) {
    case Reading::Immutable:
        // A log that appeared meanwhile has not reached the file: it held one state throughout.
        return FileSystem::StateOf(path) == before.file;
    case Reading::LogIndexInMemory:
        return Now() == before;
    case Reading::WithSQLiteLocks:
        break;
    }
    return true;
}

bool ReadingWatch::AnythingChanged() const {
    return Now() != before;
}

QByteArray ReadingWatch::Uri() const {
    switch (reading) {
    case Reading::Immutable:
        return FileUri(path, ReadOnlyVfsName(LockingLayer::Ordinary), "&immutable=1");
    case Reading::LogIndexInMemory:
        return FileUri(path, ReadOnlyVfsName(LockingLayer::None), "");
    case Reading::WithSQLiteLocks:
        break;
    }
    return FileUri(path, ReadOnlyVfsName(LockingLayer::Ordinary), "&readonly_shm=1");
}

OpenedCalendarFile OpenSQLiteCalendarFile(const QString &absolutePath, bool walMode) {
    auto watch = std::make_shared<const ReadingWatch>(absolutePath, walMode);
    const QByteArray uri = watch->Uri();
    sqlite3 *handle = nullptr;
    const int opened =
        sqlite3_open_v2(uri.constData(), &handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    auto waiting = std::make_shared<Waiting>(Waiting{std::chrono::steady_clock::now() + LockWait});
    // The waiting goes with the connection, which the busy handler's argument must outlive.
    std::shared_ptr<sqlite3> connection(handle, [waiting](sqlite3 *db) { sqlite3_close_v2(db); });
    const auto fail = [&](const QString &reason) {
        if (watch->AnythingChanged())
            throw ChangedWhileRead{absolutePath};
        throw CouldNotOpen(absolutePath, reason);
    };
    if (opened != SQLITE_OK)
        fail(handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                    : QString::fromUtf8(sqlite3_errstr(opened)));
    // A reader's close would otherwise try to fold the log into the file.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_handler(handle, WaitForWriter, waiting.get());
    // Set before the first read, which is when SQLite decides where the log's index is kept.
    if (watch->LogIndexInMemory() && sqlite3_exec(handle, "PRAGMA locking_mode = EXCLUSIVE",
                                                  nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(handle)));
    return {std::move(connection), std::move(watch)};
}

QString ReadingFailure(const QString &absolutePath, int extendedErrorCode) {
    if (extendedErrorCode == SQLITE_READONLY_ROLLBACK)
        return QString("a change to it was interrupted, and its journal '%1-journal' lies beside "
                       "it; opening the calendar once in a program that may change it undoes "
                       "that change")
            .arg(absolutePath);
    if ((extendedErrorCode & 0xff) == SQLITE_BUSY)
        return QString("another program kept it locked for more than %1 seconds")
            .arg(LockWait.count() / 1000);
    return {};
}

} // namespace Engine
