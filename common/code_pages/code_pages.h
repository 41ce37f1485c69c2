#pragma once

// Text in one of the 8-bit code pages of Windows (1251 Cyrillic, 1252 Western, ...), as files
// written by programs of that system hold it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace CodePages {

// Nothing when the code page is unknown or cannot hold every character of the text.
std::optional<QByteArray> Encode(const QString &text, unsigned codePage);

// Nothing when the code page is unknown.
std::optional<QString> Decode(const QByteArray &bytes, unsigned codePage);

} // namespace CodePages
