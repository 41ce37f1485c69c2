#include "configuration_failure.h"
#include "configuration_line.h"
#include "module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Module1 {

namespace {

// No path is longer than this; reading stops here so that a file with no line end, even an
// endless one such as a link to /dev/zero, cannot stall the start.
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

std::optional<QString> ReadConfiguration(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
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
