#include "jet_reader_hand_over.h"

namespace Jet {

// The reader reads the very file that was checked, whatever happens to its name meanwhile.
QString CalendarArgument(const QString &, const FileSystem::FileDescriptor &calendar) {
    return FileSystem::ChildPathOf(calendar);
}

void HandOver(QProcess &process, const FileSystem::FileDescriptor &calendar) {
    process.setChildProcessModifier([&calendar] { FileSystem::KeepOpenInChild(calendar); });
}

} // namespace Jet
