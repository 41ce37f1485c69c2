#include "configuration_folder.h"

#include <QFile>

void UseConfigurationFolder(const QString &folder) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
}
