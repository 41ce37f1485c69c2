#include "jet_reader_hand_over.h"

#include <QDir>

namespace Jet {

// libmdb opens a file only by its name, and a child program on Windows inherits handles, which
// it cannot name: the reader opens the file by its name, in UTF-8 (its manifest's code page).
QString CalendarArgument(const QString &absolutePath, const FileSystem::FileDescriptor &) {
    return QDir::toNativeSeparators(absolutePath);
}

void HandOver(QProcess &, const FileSystem::FileDescriptor &) {}

} // namespace Jet
