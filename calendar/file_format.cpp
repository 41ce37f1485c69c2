#include "file_format.h"

#include "database_failure.h"
#include "file_name_encoding.h"
#include "file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

using FileSystem::FileDescriptor;

constexpr char SQLiteHeader[] = "SQLite format 3"; // and its terminating zero byte
constexpr char JetSignature[] = "Standard Jet DB";
constexpr size_t JetSignatureOffset = 4;
constexpr size_t JetSignatureEnd = JetSignatureOffset + sizeof JetSignature - 1;
// The file format's read version, 2 in WAL journal mode.
constexpr size_t SQLiteReadVersionOffset = 19;
constexpr char SQLiteWalReadVersion = 2;

// SQLite would say only "unable to open database file", whatever the cause.
[[noreturn]] void FailToOpen(const QString &path, int error) {
    if (error == ELOOP)
        throw CouldNotOpen(path, "it is a link that leads, through other links, back to itself");
    throw CouldNotOpen(path, error == ENOENT ? QString("the file does not exist")
                                             : QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

// Every lookup opens its database anew, so this stays at a handful of system calls.
FileFormat DetectFileFormat(const QString &path) {
    // Non-blocking, so that opening a pipe cannot wait for a writer.
    const FileDescriptor file(
        ::open(FileNames::Encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen())
        FailToOpen(path, errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        FailToOpen(path, errno);
    if (S_ISDIR(status.st_mode))
        throw CouldNotOpen(path, "it is a folder, not a file");
    // Reading a pipe or a device could block for ever; no calendar is one.
    if (!S_ISREG(status.st_mode))
        return FileFormat::Unrecognized;
    char start[std::max(JetSignatureEnd, SQLiteReadVersionOffset + 1)] = {};
    ssize_t got = 0;
    do
        got = ::pread(file.Get(), start, sizeof start, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        FailToOpen(path, errno);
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
