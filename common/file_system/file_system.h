#pragma once

// The few calls on files that the program makes beyond Qt's own, each a small function, so that
// every system gets its own form of them in one place.

#include <QByteArray>
#include <QString>
#include <optional>

namespace FileSystem {

// An open file, closed when its owner lets it go.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor)
        : fd(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor &&other) noexcept
        : fd(other.Release()) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    bool IsOpen() const { return fd >= 0; }
    int Get() const { return fd; }
    // Hands the descriptor over; this one no longer closes it.
    int Release();

private:
    // The one call that differs between systems.
    static void Close(int descriptor);

    int fd = -1;
};

// An open file, or why it could not be opened in the system's words.
struct Opened {
    FileDescriptor file;
    QString failure;
};

// Opens a file for reading, following links, without waiting for the other end of a pipe. The
// descriptor is none of the standard three, and is not inherited by child programs. A folder
// opens too (see IsFolder). The failure of a missing file is "the file does not exist".
Opened OpenForReading(const QString &path);

// Whether the open file is a folder.
bool IsFolder(const FileDescriptor &file);

// Whether the open file is a regular file: no pipe, device or folder.
bool IsRegularFile(const FileDescriptor &file);

// The name under which a child program opens the file that it inherits through KeepOpenInChild.
QString ChildPathOf(const FileDescriptor &file);
// Run in a child program just before it starts: the open file stays open in it, under the same
// number. Makes only calls that are safe there.
void KeepOpenInChild(const FileDescriptor &file);

// The size of an open file in bytes, or nothing when the system cannot tell it.
std::optional<qint64> SizeOf(const FileDescriptor &file);

// What tells one state of a file from another without reading it: a file replaced, rewritten or
// touched gets another state.
struct FileState {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileState &) const = default;
};

// The state of the file at path, links followed; nothing when there is none.
std::optional<FileState> StateOf(const QString &path);
// The state of the entry at path itself, a link not followed; nothing when there is none. The
// file is not opened for it, so that another program may remove it or make it anew meanwhile.
std::optional<FileState> EntryStateOf(const QString &path);

// Takes the shared lock that readers of an SQLite database hold on it, so that no writer may
// fold its log into the file or remove the log while the lock is held. False when a writer holds
// or is about to take its exclusive lock. The lock ends when any descriptor of this program on
// the file is closed.
bool TakeSharedDatabaseLock(const FileDescriptor &database);

// The folder that holds the user's configuration files, or nothing when the environment names
// none.
std::optional<QString> ConfigurationFolder();

// The configuration file an earlier program kept for every user of the machine, read when the
// user has none of this program's own; nothing where there is no such file.
std::optional<QString> EarlierConfigurationFile();

// Writes a file in full, as a text editor saves it: the content goes to a new file beside it,
// is flushed to the disk, and then takes the old file's place, so that the file always holds
// either its old content or the new. A link is followed, and only a regular file is replaced.
// Returns why it failed, in the system's words; empty when it
// did not.
QString ReplaceFileContent(const QString &path, const QByteArray &content);

} // namespace FileSystem
