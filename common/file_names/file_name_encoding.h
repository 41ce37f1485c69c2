#pragma once

// File names as the system keeps them, bytes that are mostly but not always UTF-8, held as text
// without losing a byte. Qt's own conversion turns bytes that are no UTF-8 into U+FFFD and drops
// a leading byte-order mark, so such a name, read from the configuration file, would name some
// other file when it is opened or written back. Here each byte that is no part of a UTF-8
// sequence stands as one of the lone surrogates U+DC80 to U+DCFF, which valid UTF-8 never
// yields, and turns back into that byte.

#include <QByteArray>
#include <QString>

namespace FileNames {

QString Decode(const QByteArray &bytes);
QByteArray Encode(const QString &name);

} // namespace FileNames
