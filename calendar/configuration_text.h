#pragma once

// How the configuration file holds a path, which differs by system. On Linux a path is its bytes.
// On Windows the file is in the system's 8-bit code page, as the earlier program wrote it; a path
// that code page cannot hold is written in UTF-8, marked by a byte-order mark before the line.

#include <QByteArray>
#include <QString>

namespace ConfigurationText {

struct Encoded {
    QByteArray bytes;
    bool markedUtf8 = false; // the line starts with a UTF-8 byte-order mark
};

Encoded EncodePath(const QString &path);
QString DecodePath(const QByteArray &bytes, bool markedUtf8);

} // namespace ConfigurationText
