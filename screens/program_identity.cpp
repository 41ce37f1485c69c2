#include "program_identity.h"

#include <QGuiApplication>
#include <QIcon>

void IdentifyProgram() {
    QGuiApplication::setApplicationName(QStringLiteral("Kelvaran"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KELVARAN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvaran.Kelvaran"));
    // The installed theme's icon where there is one, else the copy built into the program.
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.kelvaran.Kelvaran"),
                         QIcon(QStringLiteral(":/org.kelvaran.Kelvaran.svg"))));
}
