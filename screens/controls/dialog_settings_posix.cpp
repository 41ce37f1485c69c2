#include "dialog_settings.h"

#include <QCoreApplication>
#include <QSettings>

// Here the settings are a file, QtProject.conf, in a folder that QSettings can be pointed at: a
// folder under the program's own file, which can never be made, so they are neither read nor
// written.
struct NoDialogSettings::Kept {};

NoDialogSettings::NoDialogSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QCoreApplication::applicationFilePath() + QStringLiteral("/no-settings"));
}

NoDialogSettings::~NoDialogSettings() = default;
