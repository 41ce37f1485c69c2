#include "special_files.h"

bool MakeNamedPipe(const QString &) {
    return false;
}
