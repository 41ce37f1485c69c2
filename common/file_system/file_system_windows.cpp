#include "file_system.h"

#include <QDir>
#include <QRandomGenerator>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <string>
#include <windows.h>

namespace FileSystem {
namespace {

// Windows takes a path of more than 260 characters only in its long form (\\?\C:\...,
// \\?\UNC\server\share\...), which it takes as it stands: absolute, with backslashes, and
// with no device names such as NUL. A shorter path keeps its ordinary form, devices included.
std::wstring SystemPath(const QString &path) {
    constexpr qsizetype OrdinaryPathLimit = MAX_PATH - 12; // room for a folder's 8.3 file names
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() < OrdinaryPathLimit || native.startsWith(u"\\\\?\\") ||
        native.startsWith(u"\\\\.\\"))
        return native.toStdWString();
    if (native.startsWith(u"\\\\"))
        return (QStringLiteral("\\\\?\\UNC\\") + native.mid(2)).toStdWString();
    return (QStringLiteral("\\\\?\\") + native).toStdWString();
}

QString SystemWords(DWORD error) {
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString words = length > 0 ? QString::fromWCharArray(text, length).trimmed()
                               : QString("system error %1").arg(error);
    LocalFree(text);
    if (words.endsWith(u'.'))
        words.chop(1);
    return words;
}

HANDLE HandleOf(const FileDescriptor &file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(file.Get()));
}

quint64 Combined(DWORD high, DWORD low) {
    return quint64(high) << 32 | low;
}

// Every program may go on reading, changing, renaming or removing the file while it is open
// here, as on other systems.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// File times count 100 ns from 1601; they are only ever compared.
constexpr qint64 NanosecondsPerTick = 100;

qint64 Nanoseconds(const FILETIME &time) {
    return qint64(Combined(time.dwHighDateTime, time.dwLowDateTime)) * NanosecondsPerTick;
}

// SQLite's lock bytes, far past the end of any calendar: readers lock the shared range, and a
// writer that waits to change the file first takes the pending byte.
constexpr quint64 PendingByte = 0x40000000;
constexpr quint64 SharedFirst = PendingByte + 2;
constexpr DWORD SharedSize = 510;

bool Lock(HANDLE file, DWORD flags, quint64 start, DWORD length) {
    OVERLAPPED at{};
    at.Offset = DWORD(start & 0xffffffffu);
    at.OffsetHigh = DWORD(start >> 32);
    return LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, length, 0, &at);
}

void Unlock(HANDLE file, quint64 start, DWORD length) {
    OVERLAPPED at{};
    at.Offset = DWORD(start & 0xffffffffu);
    at.OffsetHigh = DWORD(start >> 32);
    UnlockFileEx(file, 0, length, 0, &at);
}

// The file a link at path leads to is the one replaced, so that the link stays.
QString FileBehindLinks(const QString &path) {
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const HANDLE file = CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES, ShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    wchar_t target[32768];
    const DWORD length = GetFinalPathNameByHandleW(file, target, DWORD(std::size(target)), 0);
    CloseHandle(file);
    return length > 0 && length < std::size(target) ? QString::fromWCharArray(target, length)
                                                    : path;
}

bool WriteAll(HANDLE file, const QByteArray &content) {
    qsizetype written = 0;
    while (written < content.size()) {
        DWORD now = 0;
        if (!WriteFile(file, content.constData() + written, DWORD(content.size() - written), &now,
                       nullptr) ||
            now == 0)
            return false;
        written += now;
    }
    return true;
}

} // namespace

void FileDescriptor::Close(int descriptor) {
    _close(descriptor);
}

// Opening never waits: a pipe whose server is busy refuses at once, and a device opens without
// being read. The handle is not inheritable, so no child program gets it.
Opened OpenForReading(const QString &path) {
    // A folder opens only with the flag meant for backup programs, and is then only looked at.
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    const DWORD folderFlag =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
            ? FILE_FLAG_BACKUP_SEMANTICS
            : 0;
    const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, ShareAll, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | folderFlag, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {{}, QStringLiteral("the file does not exist")};
        if (error == ERROR_CANT_RESOLVE_FILENAME)
            return {{},
                    QStringLiteral("it is a link that leads, through other links, back to itself")};
        return {{}, SystemWords(error)};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return {{}, QStringLiteral("too many files are open")};
    }
    return {FileDescriptor(fd), {}};
}

bool IsFolder(const FileDescriptor &file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(HandleOf(file), &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsRegularFile(const FileDescriptor &file) {
    const HANDLE handle = HandleOf(file);
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileType(handle) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(handle, &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<qint64> SizeOf(const FileDescriptor &file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(HandleOf(file), &size))
        return std::nullopt;
    return qint64(size.QuadPart);
}

std::optional<FileState> StateOf(const QString &path) {
    const HANDLE file = CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES, ShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileState{information.dwVolumeSerialNumber,
                     Combined(information.nFileIndexHigh, information.nFileIndexLow),
                     qint64(Combined(information.nFileSizeHigh, information.nFileSizeLow)),
                     Nanoseconds(information.ftLastWriteTime)};
}

// A file that is open here cannot be made anew under its name until it is closed, and a writer
// that removes its journal or log and makes it again would fail on it: the entry is read from
// its folder, which names no file number. Its creation time stands in for one.
std::optional<FileState> EntryStateOf(const QString &path) {
    WIN32_FILE_ATTRIBUTE_DATA entry{};
    if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &entry))
        return std::nullopt;
    return FileState{0, quint64(Nanoseconds(entry.ftCreationTime)),
                     qint64(Combined(entry.nFileSizeHigh, entry.nFileSizeLow)),
                     Nanoseconds(entry.ftLastWriteTime)};
}

// As SQLite's own Windows layer takes it: the pending byte for a moment, then the shared range.
bool TakeSharedDatabaseLock(const FileDescriptor &database) {
    const HANDLE file = HandleOf(database);
    if (!Lock(file, LOCKFILE_EXCLUSIVE_LOCK, PendingByte, 1))
        return false;
    const bool shared = Lock(file, 0, SharedFirst, SharedSize);
    Unlock(file, PendingByte, 1);
    return shared;
}

// The user's own application-data folder (AppData\Roaming), which every user may write, as the
// environment names it (APPDATA), as programs started from a command line expect, else as the
// system keeps it.
std::optional<QString> ConfigurationFolder() {
    const QString named = qEnvironmentVariable("APPDATA");
    if (!QDir::isRelativePath(named))
        return QDir::fromNativeSeparators(named);
    wchar_t *folder = nullptr;
    std::optional<QString> found;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        found = QString::fromWCharArray(folder).replace(u'\\', u'/');
    CoTaskMemFree(folder);
    return found;
}

// The earlier program kept one file for all users in the root of drive C:, which a standard user
// can no longer create.
std::optional<QString> EarlierConfigurationFile() {
    return QStringLiteral("C:/Kelvaran.CFG");
}

QString ReplaceFileContent(const QString &path, const QByteArray &content) {
    const QString target = FileBehindLinks(path);
    const DWORD existing = GetFileAttributesW(SystemPath(target).c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return QStringLiteral("it is not a regular file");
    const QString temporary =
        target + QString(".%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
    const HANDLE file = CreateFileW(SystemPath(temporary).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemWords(GetLastError());
    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    if (!written) {
        DeleteFileW(SystemPath(temporary).c_str());
        return SystemWords(writeError);
    }
    // Write-through: the call returns once the new name is on the disk.
    if (!MoveFileExW(SystemPath(temporary).c_str(), SystemPath(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(SystemPath(temporary).c_str());
        return SystemWords(moveError);
    }
    return {};
}

} // namespace FileSystem
