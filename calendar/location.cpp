#include "configuration_failure.h"
#include "configuration_line.h"
#include "file_system.h"
#include "module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Module1 {

namespace {

// No path is longer than this; reading stops here so that a large file with no line end cannot
// stall the start.
constexpr qsizetype MostBytesRead = 64 * 1024;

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

// Read only if it is a regular file, directly or through links, and without waiting: opening a
// pipe would wait for its other end, and reading a device need never end.
std::optional<QString> ReadConfiguration(const QString &path) {
    FileSystem::Opened opened = FileSystem::OpenForReading(path);
    if (!opened.file.IsOpen() || !FileSystem::IsRegularFile(opened.file))
        return std::nullopt;
    QFile file;
    if (!file.open(opened.file.Get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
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
    if (path.isEmpty())
        throw ConfigurationFailure("Could not write the configuration file: no configuration "
                                   "folder is known, as neither XDG_CONFIG_HOME nor HOME is set");
    // The file holds one line: a line break inside the path would end it there.
    if (location.contains(u'\r') || location.contains(u'\n'))
        FailToWrite(path, "a file name with a line break cannot be remembered; rename the file "
                          "or choose another");
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        FailToWrite(path, QString("the folder '%1' could not be created").arg(folder));
    if (const QString failure = FileSystem::ReplaceFileContent(path, EncodeConfiguration(location));
        !failure.isEmpty())
        FailToWrite(path, failure);
}

} // namespace

QString ConfigurationFilePath() {
    const std::optional<QString> folder = FileSystem::ConfigurationFolder();
    return folder ? *folder + "/Kelvaran.CFG" : QString();
}

void LoadDatabaseLocation() {
    const QString path = ConfigurationFilePath();
    if (const std::optional<QString> location =
            path.isEmpty() ? std::nullopt : ReadConfiguration(path)) {
        DatabasePath = *location;
        return;
    }
    // The calendar chosen with an earlier program is found again without asking; the choice is
    // written where this program keeps it only once the user makes a new one.
    if (const std::optional<QString> earlier = FileSystem::EarlierConfigurationFile())
        if (const std::optional<QString> location = ReadConfiguration(*earlier)) {
            DatabasePath = *location;
            return;
        }
    DatabasePath = Prompts().ChooseDatabaseFile(LocateDialogTitle, LocateDialogFilter);
    WriteConfiguration(path, DatabasePath);
}

} // namespace Module1
