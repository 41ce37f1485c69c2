#include "file_name_encoding.h"
#include "file_system.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {
namespace {

QString SystemWords(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileState StateFrom(const struct stat &status) {
    constexpr qint64 billion = 1'000'000'000;
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * billion + status.st_mtim.tv_nsec};
}

// SQLite's lock bytes, far past the end of any calendar: readers lock the shared range, and a
// writer that waits to change the file first takes the pending byte.
constexpr off_t PendingByte = 0x40000000;
constexpr off_t SharedFirst = PendingByte + 2;
constexpr off_t SharedSize = 510;

bool Lock(int fd, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    int outcome = 0;
    do
        outcome = ::fcntl(fd, F_SETLK, &lock);
    while (outcome != 0 && errno == EINTR);
    return outcome == 0;
}

bool WriteAll(int fd, const QByteArray &content) {
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n =
            ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// The file that a link at path leads to is the one replaced, so that the link stays.
QByteArray FileBehindLinks(const QByteArray &path) {
    char resolved[PATH_MAX];
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode) &&
        ::realpath(path.constData(), resolved) != nullptr)
        return resolved;
    return path;
}

QByteArray FolderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace

void FileDescriptor::Close(int descriptor) {
    ::close(descriptor);
}

Opened OpenForReading(const QString &path) {
    FileDescriptor file(
        ::open(FileNames::Encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ELOOP)
            return {{}, "it is a link that leads, through other links, back to itself"};
        return {{}, error == ENOENT ? QString("the file does not exist") : SystemWords(error)};
    }
    // A program started without one of its standard streams would get that number, which a child
    // program's start takes over.
    if (file.Get() <= STDERR_FILENO) {
        FileDescriptor moved(::fcntl(file.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
        if (!moved.IsOpen())
            return {{}, SystemWords(errno)};
        file = std::move(moved);
    }
    return {std::move(file), {}};
}

bool IsFolder(const FileDescriptor &file) {
    struct stat status {};
    return ::fstat(file.Get(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const FileDescriptor &file) {
    struct stat status {};
    return ::fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode);
}

QString ChildPathOf(const FileDescriptor &file) {
    return QString("/dev/fd/%1").arg(file.Get());
}

void KeepOpenInChild(const FileDescriptor &file) {
    ::fcntl(file.Get(), F_SETFD, 0);
}

std::optional<qint64> SizeOf(const FileDescriptor &file) {
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return std::nullopt;
    return qint64(status.st_size);
}

std::optional<FileState> StateOf(const QString &path) {
    struct stat status {};
    if (::stat(FileNames::Encode(path).constData(), &status) != 0)
        return std::nullopt;
    return StateFrom(status);
}

std::optional<FileState> EntryStateOf(const QString &path) {
    struct stat status {};
    if (::lstat(FileNames::Encode(path).constData(), &status) != 0)
        return std::nullopt;
    return StateFrom(status);
}

bool TakeSharedDatabaseLock(const FileDescriptor &database) {
    if (!Lock(database.Get(), F_RDLCK, PendingByte, 1))
        return false;
    const bool shared = Lock(database.Get(), F_RDLCK, SharedFirst, SharedSize);
    Lock(database.Get(), F_UNLCK, PendingByte, 1);
    return shared;
}

std::optional<QString> ConfigurationFolder() {
    // A relative folder would depend on where the program was started; the XDG base directory
    // rules say to ignore it.
    const QByteArray configured = qgetenv("XDG_CONFIG_HOME");
    if (configured.startsWith('/'))
        return FileNames::Decode(configured);
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return FileNames::Decode(home) + "/.config";
    return std::nullopt;
}

std::optional<QString> EarlierConfigurationFile() {
    return std::nullopt;
}

QString ReplaceFileContent(const QString &path, const QByteArray &content) {
    const QByteArray target = FileBehindLinks(FileNames::Encode(path));
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return QStringLiteral("it is not a regular file");
    QByteArray temporary = target + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen())
        return SystemWords(errno);
    // The new file keeps the old one's permissions; a first one gets those the user's mask lets.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool written = ::fchmod(file.Get(), mode) == 0 && WriteAll(file.Get(), content) &&
                         ::fsync(file.Get()) == 0;
    const int writeError = errno;
    const int closed = ::close(file.Release());
    if (!written || closed != 0) {
        ::unlink(temporary.constData());
        return SystemWords(written ? errno : writeError);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        return SystemWords(renameError);
    }
    // The new name lasts only once the folder that holds it is on the disk too.
    const FileDescriptor folder(
        ::open(FolderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        ::fsync(folder.Get());
    return {};
}

} // namespace FileSystem
