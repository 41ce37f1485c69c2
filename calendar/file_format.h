#pragma once

#include <QString>

namespace Engine {

enum class FileFormat {
    SQLite,
    SQLiteInWalMode, // an SQLite file whose journal is a write-ahead log
    Jet,
    Unrecognized, // readable, but neither of the two
};

// Tells the format by the file's first bytes; a file that cannot be opened or read fails with a
// DatabaseFailure that gives the system's reason.
FileFormat DetectFileFormat(const QString &path);

} // namespace Engine
