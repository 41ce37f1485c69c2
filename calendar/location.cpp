#include "configuration_failure.h"
#include "configuration_line.h"
#include "file_name_encoding.h"
#include "module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Module1 {

namespace {

// No path is longer than this; reading stops here so that a large file with no line end cannot
// stall the start.
constexpr qsizetype MostBytesRead = 64 * 1024;

const char *const NotARegularFile = "it is not a regular file";

// The configuration file opened only if it is a regular file, directly or through links, and
// without waiting: opening a pipe would wait for its other end, and reading a device need never
// end. Holds why it could not be opened otherwise.
struct RegularFile {
    int fd = -1;
    QString failure;
};

RegularFile OpenRegularFile(const QString &path, int access) {
    const int fd =
        ::open(FileNames::Encode(path).constData(), access | O_NONBLOCK | O_CLOEXEC, 0666);
    // A pipe with no reader refuses a writer at once with ENXIO, as a device without a driver
    // does.
    if (fd < 0)
        return {-1,
                errno == ENXIO ? NotARegularFile : QString::fromLocal8Bit(std::strerror(errno))};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {-1, NotARegularFile};
    }
    return {fd, {}};
}

// The first line ends at a CR, as the file is written, or at a LF, as editors on this system
// end lines; the rest of the file is never needed.
QByteArray ReadUpToFirstLineEnd(QFile &file) {
    QByteArray content;
    char chunk[4096];
    qint64 got = 0;
    while (content.size() < MostBytesRead && (got = file.read(chunk, sizeof chunk)) > 0) {
        const qsizetype before = content.size();
        content.append(chunk, got);
        for (qsizetype i = before; i < content.size(); ++i)
            if (content[i] == '\r' || content[i] == '\n')
                return content;
    }
    return content;
}

std::optional<QString> ReadConfiguration(const QString &path) {
    const RegularFile opened = OpenRegularFile(path, O_RDONLY);
    QFile file;
    if (opened.fd < 0 || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    const QByteArray content = ReadUpToFirstLineEnd(file);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodeConfiguration(content);
}

[[noreturn]] void FailToWrite(const QString &path, const QString &reason) {
    throw ConfigurationFailure(
        QString("Could not write the configuration file '%1': %2").arg(path, reason));
}

void WriteConfiguration(const QString &path, const QString &location) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        FailToWrite(path, QString("the folder '%1' could not be created").arg(folder));
    // Emptied only once it is known to be a regular file.
    const RegularFile opened = OpenRegularFile(path, O_WRONLY | O_CREAT);
    if (opened.fd < 0)
        FailToWrite(path, opened.failure);
    QFile file;
    if (!file.open(opened.fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
        !file.resize(0))
        FailToWrite(path, file.errorString());
    const QByteArray line = EncodeConfiguration(location);
    if (file.write(line) != line.size() || !file.flush())
        FailToWrite(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        FailToWrite(path, file.errorString());
}

} // namespace

QString ConfigurationFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Kelvaran.CFG";
}

void LoadDatabaseLocation() {
    const QString path = ConfigurationFilePath();
    if (const std::optional<QString> location = ReadConfiguration(path)) {
        DatabasePath = *location;
        return;
    }
    DatabasePath = Prompts().ChooseDatabaseFile(LocateDialogTitle, LocateDialogFilter);
    WriteConfiguration(path, DatabasePath);
}

} // namespace Module1
