#include "special_files.h"

#include <QFile>
#include <sys/stat.h>

bool MakeNamedPipe(const QString &path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool ScriptsRunAsPrograms() {
    return true;
}

bool FileNamesAreBytes() {
    return true;
}
