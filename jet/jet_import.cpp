#include "jet_import.h"

#include "jet_reader_process.h"
#include "jet_stream_import.h"

#include <new>
#include <sqlite3.h>

namespace Jet {
namespace {

std::shared_ptr<sqlite3> Import(const QString &absolutePath, const char *fileLayer,
                                ImportCache::Prepare prepare) {
    const QByteArray stream = RunJetReader(absolutePath);
    sqlite3 *handle = nullptr;
    const int opened = sqlite3_open_v2(
        ":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
        fileLayer);
    std::shared_ptr<sqlite3> connection(handle, sqlite3_close_v2);
    if (opened != SQLITE_OK)
        throw ReadFailure(QString::fromUtf8(sqlite3_errstr(opened)));
    ImportStream(stream, handle);
    // The calendar is only read, as from a file opened read-only.
    if (sqlite3_exec(handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ReadFailure(QString::fromUtf8(sqlite3_errmsg(handle)));
    prepare(handle);
    return connection;
}

// No allocation failure on the way ends the program: the file is then only unreadable.
std::shared_ptr<sqlite3> ImportOrFail(const QString &absolutePath, const char *fileLayer,
                                      ImportCache::Prepare prepare) {
    try {
        return Import(absolutePath, fileLayer, prepare);
    } catch (const std::bad_alloc &) {
        throw ReadFailure("there was not enough memory to read it");
    }
}

} // namespace

bool ImportCache::Holds(const QString &absolutePath) const {
    const std::optional<FileSystem::FileState> current = FileSystem::StateOf(absolutePath);
    return connection && current && current == identity;
}

std::shared_ptr<sqlite3> ImportCache::Open(const QString &absolutePath, Prepare prepare) {
    // Taken before the read, so that a change while it runs shows at the next open.
    const std::optional<FileSystem::FileState> current = FileSystem::StateOf(absolutePath);
    if (connection && current && current == identity)
        return connection;
    connection.reset();
    identity.reset();
    std::shared_ptr<sqlite3> imported = ImportOrFail(absolutePath, fileLayer, prepare);
    if (current) {
        identity = current;
        connection = imported;
    }
    return imported;
}

} // namespace Jet
