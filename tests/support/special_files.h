#pragma once

#include <QString>

// Makes a named pipe (FIFO) at path, as a user might leave one where a calendar is looked for.
// False where the system has no named pipes in its file system (Windows keeps them apart, under
// \\.\pipe\, where no file dialog leads).
bool MakeNamedPipe(const QString &path);
