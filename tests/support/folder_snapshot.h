#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What a folder holds, not below it: each entry's kind, and a file's bytes. Taken before and
// after a lookup, it shows that nothing was created, removed or changed beside the calendar file
// that the lookup read.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const QString &path);

    const QString &Folder() const { return folder; }

    // One line per entry that differs, "created NAME", "removed NAME" or "changed NAME"; empty
    // when the folder is as it was.
    QStringList ChangesSince(const FolderSnapshot &before) const;

    // The changes in the folder since this snapshot was taken.
    QStringList ChangesNow() const { return FolderSnapshot(folder).ChangesSince(*this); }

private:
    QString folder;
    QMap<QString, QByteArray> entries;
};
