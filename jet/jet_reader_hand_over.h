#pragma once

// How the Jet reader gets the calendar file that the program opened and checked, which differs
// by system.

#include "file_system.h"

#include <QProcess>
#include <QString>

namespace Jet {

// The reader's argument that names the file, opened as calendar.
QString CalendarArgument(const QString &absolutePath, const FileSystem::FileDescriptor &calendar);

// Called before the reader starts; the program closes its own descriptor once it has.
void HandOver(QProcess &process, const FileSystem::FileDescriptor &calendar);

} // namespace Jet
