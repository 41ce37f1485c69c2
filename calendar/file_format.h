#pragma once

#include <QString>

namespace Engine {

enum class FileFormat {
    SQLite,
    Jet,
    Unrecognized, // readable, but neither of the two
    Unreadable,   // missing or not readable: left to the SQLite open, which says why
};

// Tells the format by the file's first bytes.
FileFormat DetectFileFormat(const QString &path);

} // namespace Engine
