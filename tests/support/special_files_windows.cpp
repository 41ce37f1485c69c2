#include "special_files.h"

#include <QDir>
#include <string>
#include <windows.h>

bool MakeNamedPipe(const QString &) {
    return false;
}

bool ScriptsRunAsPrograms() {
    return false;
}

bool FileNamesAreBytes() {
    return false;
}

// Wine answers that it made the link and makes none: the link is looked for after.
bool MakeSymbolicLink(const QString &target, const QString &path) {
    const std::wstring link = QDir::toNativeSeparators(path).toStdWString();
    if (!CreateSymbolicLinkW(link.c_str(), QDir::toNativeSeparators(target).toStdWString().c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return false;
    const DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Qt hands a path longer than the old limit of 260 characters to the system in the long form
// (\\?\) that the system needs for it; this standard library does not.
void RemoveFolderTree(const QString &path) {
    QDir(path).removeRecursively();
}
