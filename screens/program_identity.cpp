#include "program_identity.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

QIcon BuiltInProgramIcon() {
    QIcon icon;
    for (const QString &picture : QDir(QStringLiteral(":/icon")).entryList(QDir::Files))
        icon.addFile(QStringLiteral(":/icon/") + picture);
    return icon;
}

void IdentifyProgram() {
    QGuiApplication::setApplicationName(QStringLiteral("Kelvaran"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KELVARAN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvaran.Kelvaran"));
    // The installed theme's icon where there is one, else the copy built into the program.
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.kelvaran.Kelvaran"), BuiltInProgramIcon()));
}
