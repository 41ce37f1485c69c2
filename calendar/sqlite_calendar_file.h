#pragma once

// Opens an SQLite calendar file for one lookup so that nothing is ever created or written beside
// it, whatever its journal mode and whatever another program does to it meanwhile, and tells
// whether what the lookup read was one committed state of the file.
//
// Every file is opened through the read-only layer of read_only_vfs.h. The files beside the
// calendar decide how it is read:
// - WAL mode and no "-wal": every committed change is in the file itself, which is read as
//   immutable (nothing beside it looked at), under the shared lock that SQLite's readers take,
//   so that no writer folds a new log into the file or removes it while the lookup reads;
// - a "-wal" without its "-shm": read through an index of the log kept in this process's memory,
//   which SQLite builds only for a connection in exclusive locking mode, and so without SQLite's
//   locks (a file opened read-only cannot take that mode's exclusive lock), under the same shared
//   lock;
// - a "-wal" and its "-shm", or rollback journal mode: read with SQLite's own locks, which keep
//   a reader on one committed state; the "-shm" is mapped read-only. A journal left by an
//   interrupted change is reported, since only a writer can undo it.
// A writer may create or remove those files between the look and the open: the reading is then
// found changed, and the lookup reads again.

#include "file_system.h"

#include <QString>
#include <chrono>
#include <memory>

struct sqlite3;

namespace Engine {

// How long a reader waits for another program's change to the file to end, and how long a
// lookup may go on reading again while other programs change the file.
inline constexpr std::chrono::milliseconds LockWait{2000};

// The calendar file and the files beside it as they were when one reading began, and how the
// file is read for that.
class ReadingWatch {
public:
    // Throws ChangedWhileRead when a writer is changing the file at that moment.
    ReadingWatch(const QString &absolutePath, bool walMode);

    // Whether the lookup read one committed state: checked at the end of its rows.
    bool ReadWasWhole() const;
    // Whether anything changed since the reading began: a failure then may be the change's.
    bool AnythingChanged() const;

    QByteArray Uri() const;
    bool LogIndexInMemory() const { return reading == Reading::LogIndexInMemory; }

private:
    enum class Reading { Immutable, LogIndexInMemory, WithSQLiteLocks };
    struct States {
        std::optional<FileSystem::FileState> file, log, index, journal;
        bool operator==(const States &) const = default;
    };
    States Now() const;
    Reading ReadingFor(const States &states) const;

    QString path;
    bool walMode;
    States before;
    Reading reading = Reading::WithSQLiteLocks;
    FileSystem::FileDescriptor lockHolder;
};

// A lookup read the file while another program changed it: it is read again. Never leaves the
// data module.
struct ChangedWhileRead {
    QString path;
};

// walMode: the file's header says its journal is a write-ahead log. Throws DatabaseFailure, or
// ChangedWhileRead.
struct OpenedCalendarFile {
    std::shared_ptr<sqlite3> connection;
    std::shared_ptr<const ReadingWatch> watch;
};
OpenedCalendarFile OpenSQLiteCalendarFile(const QString &absolutePath, bool walMode);

// Why a query on such a file failed, for the failures that the way of reading it explains;
// empty otherwise.
QString ReadingFailure(const QString &absolutePath, int extendedErrorCode);

} // namespace Engine
