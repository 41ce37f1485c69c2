#include "read_only_vfs.h"

#include "sqlite_system_layer.h"
#include "temporary_file_in_memory.h"

#include <algorithm>
#include <sqlite3.h>

namespace Engine {
namespace {

constexpr int MostPathBytes = 4096;

// The file SQLite's own layer opened lies in the same allocation, right after this.
struct ReadOnlyFile {
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *Real(sqlite3_file *file) {
    return reinterpret_cast<ReadOnlyFile *>(file)->real;
}

int Close(sqlite3_file *file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file *file, void *into, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), into, amount, offset);
}
int Refuse(sqlite3_file *, const void *, int, sqlite3_int64) {
    return SQLITE_READONLY;
}
int RefuseTruncate(sqlite3_file *, sqlite3_int64) {
    return SQLITE_READONLY;
}
int Sync(sqlite3_file *, int) {
    return SQLITE_OK; // nothing was written
}
int FileSize(sqlite3_file *file, sqlite3_int64 *size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file *file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file *file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file *file, int *reserved) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}
int FileControl(sqlite3_file *file, int operation, void *argument) {
    return Real(file)->pMethods->xFileControl(Real(file), operation, argument);
}
int SectorSize(sqlite3_file *file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file *file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// The log's index is opened read-only and never created, as every file is opened here
// (OpenSQLiteCalendarFile asks for that in the file's name).
int ShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **mapped) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, mapped);
}
int ShmLock(sqlite3_file *file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file *file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file *file, int) {
    return Real(file)->pMethods->xShmUnmap(Real(file), 0); // the index is never removed
}
int Fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, pages);
}
int Unfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pages);
}

const sqlite3_io_methods Methods = {
    3,
    Close,
    Read,
    Refuse,
    RefuseTruncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

sqlite3_vfs *Below(sqlite3_vfs *vfs) {
    return static_cast<sqlite3_vfs *>(vfs->pAppData);
}

int Open(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags) {
    // SQLite names every file but its temporary ones.
    if (name == nullptr)
        return OpenTemporaryFileInMemory(file, flags, outFlags);
    auto *opened = reinterpret_cast<ReadOnlyFile *>(file);
    opened->base.pMethods = nullptr;
    opened->real = reinterpret_cast<sqlite3_file *>(opened + 1);
    flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE |
               SQLITE_OPEN_DELETEONCLOSE);
    flags |= SQLITE_OPEN_READONLY;
    const int outcome = Below(vfs)->xOpen(Below(vfs), name, opened->real, flags, outFlags);
    if (opened->real->pMethods != nullptr)
        opened->base.pMethods = &Methods;
    return outcome;
}

int Delete(sqlite3_vfs *, const char *, int) {
    return SQLITE_READONLY;
}
int Access(sqlite3_vfs *vfs, const char *name, int flags, int *result) {
    return Below(vfs)->xAccess(Below(vfs), name, flags, result);
}
int FullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out) {
    return Below(vfs)->xFullPathname(Below(vfs), name, size, out);
}

sqlite3_vfs Over(sqlite3_vfs *below, const char *name) {
    sqlite3_vfs vfs = *below;
    vfs.pNext = nullptr;
    vfs.szOsFile =
        std::max(int(sizeof(ReadOnlyFile)) + below->szOsFile, TemporaryFileInMemoryBytes());
    // SQLite's own layer stops at 512 bytes, which a deep folder passes; the system's limit
    // holds.
    vfs.mxPathname = std::max(below->mxPathname, MostPathBytes);
    vfs.zName = name;
    vfs.pAppData = below;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    // The rest (loading extensions, randomness, sleep, time) is the layer below's, which takes
    // no pointer to its own structure.
    return vfs;
}

struct Layers {
    sqlite3_vfs ordinary;
    sqlite3_vfs none;
};

// SQLite keeps the layers it is given, so they live as long as the program.
Layers &Registered() {
    static Layers layers{
        Over(sqlite3_vfs_find(nullptr), "kelvaran-read-only"),
        Over(sqlite3_vfs_find(SQLiteLayerWithoutLocks()), "kelvaran-read-only-no-locks")};
    static const bool registered = [] {
        return sqlite3_vfs_register(&layers.ordinary, 0) == SQLITE_OK &&
               sqlite3_vfs_register(&layers.none, 0) == SQLITE_OK;
    }();
    static_cast<void>(registered);
    return layers;
}

} // namespace

const char *ReadOnlyVfsName(LockingLayer over) {
    Layers &layers = Registered();
    return over == LockingLayer::Ordinary ? layers.ordinary.zName : layers.none.zName;
}

} // namespace Engine
