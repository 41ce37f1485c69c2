#include "jet_format.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace Jet {
namespace {
const QByteArray SQLiteHeader("SQLite format 3\0", 16);
const QByteArray JetSignature("Standard Jet DB");
constexpr int JetSignatureOffset = 4;
} // namespace

FileFormat DetectFileFormat(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return FileFormat::Unreadable;
    // Reading a pipe or a device could block for ever; no calendar is one.
    if (!info.isFile())
        return FileFormat::Unrecognized;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFormat::Unreadable;
    const QByteArray start = file.read(JetSignatureOffset + JetSignature.size());
    if (start.startsWith(SQLiteHeader))
        return FileFormat::SQLite;
    if (start.mid(JetSignatureOffset) == JetSignature)
        return FileFormat::Jet;
    return FileFormat::Unrecognized;
}

} // namespace Jet
