#pragma once

#include <QString>

// While it lives, file modes bind this thread even when the tests run as the superuser, who
// otherwise reads and writes every file: it gives up the right to override them.
class ModesEnforced {
public:
    ModesEnforced();
    ~ModesEnforced();
    ModesEnforced(const ModesEnforced &) = delete;
    ModesEnforced &operator=(const ModesEnforced &) = delete;

private:
    bool overrideDropped = false;
};

// Makes a folder read-only for the life of the object: its mode loses every write bit, and the
// mode binds as it would for any user.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString folder;
    ModesEnforced enforced;
};
