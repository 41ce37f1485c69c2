#pragma once

#include <QString>

namespace Engine {

enum class FileFormat {
    SQLite,
    SQLiteInWalMode, // an SQLite file whose journal is a write-ahead log
    Jet,
    Unrecognized, // readable, but neither of the two
    Folder,
    LinkLoop,   // a link that leads, through others, back to itself
    Unreadable, // missing or not readable: left to the SQLite open, which says why
};

// Tells the format by the file's first bytes.
FileFormat DetectFileFormat(const QString &path);

} // namespace Engine
