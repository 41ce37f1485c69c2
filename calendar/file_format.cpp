#include "file_format.h"

#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr char SQLiteHeader[] = "SQLite format 3"; // and its terminating zero byte
constexpr char JetSignature[] = "Standard Jet DB";
constexpr size_t JetSignatureOffset = 4;

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Every lookup opens its database anew, so this stays at a handful of system calls.
FileFormat DetectFileFormat(const QString &path) {
    // Non-blocking, so that opening a pipe cannot wait for a writer.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        return FileFormat::Unreadable;
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        return FileFormat::Unreadable;
    // Reading a pipe or a device could block for ever; no calendar is one.
    if (!S_ISREG(status.st_mode))
        return FileFormat::Unrecognized;
    char start[JetSignatureOffset + sizeof JetSignature - 1] = {};
    ssize_t got = 0;
    do
        got = ::pread(file.fd, start, sizeof start, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return FileFormat::Unreadable;
    const auto length = size_t(got);
    if (length >= sizeof SQLiteHeader && std::memcmp(start, SQLiteHeader, sizeof SQLiteHeader) == 0)
        return FileFormat::SQLite;
    if (length == sizeof start &&
        std::memcmp(start + JetSignatureOffset, JetSignature, sizeof JetSignature - 1) == 0)
        return FileFormat::Jet;
    return FileFormat::Unrecognized;
}

} // namespace Engine
