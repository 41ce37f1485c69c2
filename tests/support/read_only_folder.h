#pragma once

#include <QString>

// Makes a folder read-only for the life of the object: its mode loses every write bit and, when
// the tests run as the superuser, this thread gives up the right to override file modes, so that
// a file created there fails as it would for any user.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString folder;
    bool overrideDropped = false;
};
