#pragma once

#include "jet_file_identity.h"

#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

namespace Jet {

// Reads a Jet file's calendar tables into an in-memory SQLite database, on which the same query
// texts run as on an SQLite calendar file. Reading takes the reader child program about a tenth
// of a second for a large calendar, too slow for a lookup at every keystroke, so the import of
// the last file is kept while the file keeps its identity.
class ImportCache {
public:
    using Prepare = void (*)(sqlite3 *); // registers the engine's SQL functions

    // Throws ReadFailure.
    std::shared_ptr<sqlite3> Open(const QString &absolutePath, Prepare prepare);

private:
    std::optional<FileIdentity> identity;
    std::shared_ptr<sqlite3> connection;
};

} // namespace Jet
