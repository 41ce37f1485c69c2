#include "file_format.h"

#include "database_failure.h"
#include "file_system.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr char SQLiteHeader[] = "SQLite format 3"; // and its terminating zero byte
constexpr char JetSignature[] = "Standard Jet DB";
constexpr size_t JetSignatureOffset = 4;
constexpr size_t JetSignatureEnd = JetSignatureOffset + sizeof JetSignature - 1;
// The file format's read version, 2 in WAL journal mode.
constexpr size_t SQLiteReadVersionOffset = 19;
constexpr char SQLiteWalReadVersion = 2;

} // namespace

// Every lookup opens its database anew, so this stays at a handful of system calls. SQLite would
// say only "unable to open database file", whatever the cause, so the cause is told here.
FileFormat DetectFileFormat(const QString &path) {
    // Opening does not wait for a pipe's writer.
    const FileSystem::Opened opened = FileSystem::OpenForReading(path);
    if (!opened.file.IsOpen())
        throw CouldNotOpen(path, opened.failure);
    if (FileSystem::IsFolder(opened.file))
        throw CouldNotOpen(path, "it is a folder, not a file");
    // Reading a pipe or a device could block for ever; no calendar is one.
    if (!FileSystem::IsRegularFile(opened.file))
        return FileFormat::Unrecognized;
    QFile file;
    if (!file.open(opened.file.Get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::DontCloseHandle))
        throw CouldNotOpen(path, file.errorString());
    char start[std::max(JetSignatureEnd, SQLiteReadVersionOffset + 1)] = {};
    const qint64 got = file.read(start, sizeof start);
    if (got < 0)
        throw CouldNotOpen(path, file.errorString());
    const auto length = size_t(got);
    if (length >= sizeof SQLiteHeader && std::memcmp(start, SQLiteHeader, sizeof SQLiteHeader) == 0)
        return length > SQLiteReadVersionOffset &&
                       start[SQLiteReadVersionOffset] == SQLiteWalReadVersion
                   ? FileFormat::SQLiteInWalMode
                   : FileFormat::SQLite;
    if (length >= JetSignatureEnd &&
        std::memcmp(start + JetSignatureOffset, JetSignature, sizeof JetSignature - 1) == 0)
        return FileFormat::Jet;
    return FileFormat::Unrecognized;
}

} // namespace Engine
