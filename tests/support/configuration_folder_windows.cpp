#include "configuration_folder.h"

#include <QDir>

void UseConfigurationFolder(const QString &folder) {
    qputenv("APPDATA", QDir::toNativeSeparators(folder).toUtf8());
}
