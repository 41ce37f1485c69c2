#include "jet_reader_hand_over.h"

namespace Jet {
namespace {

// The descriptor under which the reader finds the calendar file, the first after the standard
// three.
constexpr int CalendarInReader = 3;

} // namespace

// The reader reads the very file that was checked, whatever happens to its name meanwhile.
QString CalendarArgument(const QString &) {
    return FileSystem::ChildPathOf(CalendarInReader);
}

void HandOver(QProcess &process, const FileSystem::FileDescriptor &calendar) {
    process.setChildProcessModifier(
        [&calendar] { FileSystem::InheritAs(calendar, CalendarInReader); });
}

} // namespace Jet
