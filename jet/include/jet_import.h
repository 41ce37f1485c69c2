#pragma once

// The import of legacy Jet (.mdb) calendar files. A child program, the Jet reader, reads a
// file's calendar tables with libmdb, which hangs or crashes on some damaged files; its output is
// loaded into an in-memory SQLite database, on which the same query texts run as on an SQLite
// calendar file. Reading takes the reader about a tenth of a second for a large calendar, too
// slow for a lookup at every keystroke, so the import of the last file is kept while the file
// keeps its identity.

#include "file_system.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;

namespace Jet {

// Why a Jet file could not be read. The engine turns it into the failure that names the file.
class ReadFailure : public std::runtime_error {
public:
    explicit ReadFailure(const QString &why)
        : std::runtime_error(why.toStdString())
        , reason(why) {}
    QString reason;
};

// The longest a Jet file may take to read. A calendar of 33,000 rows takes about a tenth of a
// second; the limit only stops a reader that libmdb has sent into a loop.
inline constexpr std::chrono::milliseconds ReadTimeLimit{10000};

class ImportCache {
public:
    using Prepare = void (*)(sqlite3 *); // registers the engine's SQL functions

    // The imports' temporary files (their sorts) go through SQLite's file layer of that name.
    explicit ImportCache(const char *temporaryFileLayer)
        : fileLayer(temporaryFileLayer) {}

    // Throws ReadFailure.
    std::shared_ptr<sqlite3> Open(const QString &absolutePath, Prepare prepare);

    // Whether Open would give the kept import, without reading the file.
    bool Holds(const QString &absolutePath) const;

private:
    const char *fileLayer;
    std::optional<FileSystem::FileState> identity;
    std::shared_ptr<sqlite3> connection;
};

// The program runs the reader installed with it, found from its own folder. Tests and
// benchmarks run the one the build made, or a stand-in, and may give it another time limit.
void UseReaderForTesting(const QString &program, std::chrono::milliseconds limit = ReadTimeLimit);

} // namespace Jet
