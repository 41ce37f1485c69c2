#include "folder_snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only regular files are read: a pipe or a device could block or never end.
QByteArray Describe(const QFileInfo &entry) {
    if (entry.isSymLink())
        return "link to " + QFile::encodeName(entry.symLinkTarget());
    if (entry.isDir())
        return "folder";
    if (!entry.isFile())
        return "special file";
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable file";
    return "file " + file.readAll();
}

} // namespace

FolderSnapshot::FolderSnapshot(const QString &path)
    : folder(path) {
    const QFileInfoList found = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : found)
        entries.insert(entry.fileName(), Describe(entry));
}

QStringList FolderSnapshot::ChangesSince(const FolderSnapshot &before) const {
    QStringList changes;
    for (auto entry = before.entries.cbegin(); entry != before.entries.cend(); ++entry) {
        if (!entries.contains(entry.key()))
            changes << "removed " + entry.key();
        else if (entries.value(entry.key()) != entry.value())
            changes << "changed " + entry.key();
    }
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        if (!before.entries.contains(entry.key()))
            changes << "created " + entry.key();
    return changes;
}
