#include "temporary_file_in_memory.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace Engine {
namespace {

struct FileInMemory {
    sqlite3_file base;
    unsigned char *bytes;
    sqlite3_int64 size;
    sqlite3_int64 room;
};

FileInMemory &Of(sqlite3_file *file) {
    return *reinterpret_cast<FileInMemory *>(file);
}

// The room grows by half at least, so that a file written a page at a time is copied only a few
// times over; the first room holds a sort's first spill of rows without growing. Room that the
// memory limit refuses fails the write, rather than growing a page at a time near the limit.
constexpr sqlite3_int64 FirstRoomBytes = 1024 * 1024;

bool MakeRoom(FileInMemory &file, sqlite3_int64 needed) {
    if (needed <= file.room)
        return true;
    const sqlite3_int64 room = std::max({needed, file.room + file.room / 2, FirstRoomBytes});
    void *grown = sqlite3_realloc64(file.bytes, sqlite3_uint64(room));
    if (grown == nullptr)
        return false;
    file.bytes = static_cast<unsigned char *>(grown);
    file.room = room;
    return true;
}

int Close(sqlite3_file *file) {
    sqlite3_free(Of(file).bytes);
    Of(file) = {};
    return SQLITE_OK;
}

int Read(sqlite3_file *file, void *into, int amount, sqlite3_int64 offset) {
    const FileInMemory &source = Of(file);
    const sqlite3_int64 present = std::clamp<sqlite3_int64>(source.size - offset, 0, amount);
    if (present > 0)
        std::memcpy(into, source.bytes + offset, size_t(present));
    if (present == amount)
        return SQLITE_OK;
    // What lies past the end reads as zeros, as SQLite requires of a short read.
    std::memset(static_cast<unsigned char *>(into) + present, 0, size_t(amount - present));
    return SQLITE_IOERR_SHORT_READ;
}

// Bytes between the old end and a write or truncation past it read as zeros.
bool Extend(FileInMemory &file, sqlite3_int64 size) {
    if (!MakeRoom(file, size))
        return false;
    if (size > file.size) {
        std::memset(file.bytes + file.size, 0, size_t(size - file.size));
        file.size = size;
    }
    return true;
}

// Out of memory, which SQLite reports as the memory limit reached.
int Write(sqlite3_file *file, const void *from, int amount, sqlite3_int64 offset) {
    FileInMemory &target = Of(file);
    if (!Extend(target, offset + amount))
        return SQLITE_IOERR_NOMEM;
    std::memcpy(target.bytes + offset, from, size_t(amount));
    return SQLITE_OK;
}

int Truncate(sqlite3_file *file, sqlite3_int64 size) {
    FileInMemory &target = Of(file);
    if (size <= target.size) {
        target.size = size;
        return SQLITE_OK;
    }
    return Extend(target, size) ? SQLITE_OK : SQLITE_IOERR_NOMEM;
}

int Sync(sqlite3_file *, int) {
    return SQLITE_OK;
}

int FileSize(sqlite3_file *file, sqlite3_int64 *size) {
    *size = Of(file).size;
    return SQLITE_OK;
}

// Only the connection that opened it ever sees the file.
int Lock(sqlite3_file *, int) {
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file *, int *reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file *, int, void *) {
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file *) {
    return 512;
}

int DeviceCharacteristics(sqlite3_file *) {
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE | SQLITE_IOCAP_SAFE_APPEND | SQLITE_IOCAP_SEQUENTIAL;
}

const sqlite3_io_methods Methods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Lock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr, // version 1: no shared memory and no mapping
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

} // namespace

int TemporaryFileInMemoryBytes() {
    return int(sizeof(FileInMemory));
}

int OpenTemporaryFileInMemory(sqlite3_file *file, int flags, int *outFlags) {
    Of(file) = {};
    Of(file).base.pMethods = &Methods;
    if (outFlags != nullptr)
        *outFlags = flags;
    return SQLITE_OK;
}

} // namespace Engine
