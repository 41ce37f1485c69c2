#include "special_files.h"

#include <QFile>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

bool MakeNamedPipe(const QString &path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool ScriptsRunAsPrograms() {
    return true;
}

bool FileNamesAreBytes() {
    return true;
}

bool MakeSymbolicLink(const QString &target, const QString &path) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

// By the bytes of the names: a file whose name is no UTF-8 would otherwise stay.
void RemoveFolderTree(const QString &path) {
    std::filesystem::remove_all(QFile::encodeName(path).toStdString());
}
