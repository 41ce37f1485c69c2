#include "special_files.h"

bool MakeNamedPipe(const QString &) {
    return false;
}

bool ScriptsRunAsPrograms() {
    return false;
}

bool FileNamesAreBytes() {
    return false;
}
