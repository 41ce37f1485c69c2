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
