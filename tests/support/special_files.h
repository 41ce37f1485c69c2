#pragma once

#include <QString>

// Makes a named pipe (FIFO) at path, as a user might leave one where a calendar is looked for.
// False where the system has no named pipes in its file system (Windows keeps them apart, under
// \\.\pipe\, where no file dialog leads).
bool MakeNamedPipe(const QString &path);

// Whether a shell script with its mode set to executable runs as a program (not on Windows).
bool ScriptsRunAsPrograms();

// Whether file names are bytes, any of which may be no UTF-8 (Windows keeps UTF-16 names).
bool FileNamesAreBytes();

// Makes a symbolic link at path that leads to target. False where the system refuses the user
// one (Windows grants it only to administrators and in developer mode).
bool MakeSymbolicLink(const QString &target, const QString &path);

// Removes a folder with everything in it, whatever the names and however deep the folders go.
void RemoveFolderTree(const QString &path);
