#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

// What an installation holds, as paths relative to its prefix.
namespace Installed {
const QString kDesktopEntry =
    QStringLiteral(KELVARAN_DATA_DIR "/applications/org.kelvaran.Kelvaran.desktop");
const QString kMetainfo =
    QStringLiteral(KELVARAN_DATA_DIR "/metainfo/org.kelvaran.Kelvaran.metainfo.xml");
const QString kIcon =
    QStringLiteral(KELVARAN_DATA_DIR "/icons/hicolor/scalable/apps/org.kelvaran.Kelvaran.svg");
const QString kProgram = QStringLiteral(KELVARAN_BIN_DIR "/kelvaran");
const QString kJetReader = QStringLiteral(KELVARAN_LIBEXEC_DIR "/kelvaran/kelvaran-jetreader");
const QStringList kBinaries = {kProgram, kJetReader};
} // namespace Installed

QByteArray ReadBytes(const QString &path);
QStringList Lines(const std::string &output);

// Checks the installed tree under root, whose files name themselves under prefix: every bundled
// calendar lands where the desktop entry's Path= points, the binaries name no folder of the
// build, the icon and the metainfo are there.
void ExpectInstalledTree(const QString &root, const QString &prefix);
