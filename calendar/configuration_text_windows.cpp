#include "configuration_text_windows.h"

#include "code_pages.h"
#include "configuration_text.h"

#include <windows.h>

namespace ConfigurationText {

Encoded EncodePathIn(const QString &path, unsigned codePage) {
    if (const std::optional<QByteArray> bytes = CodePages::Encode(path, codePage))
        return {*bytes, false};
    return {path.toUtf8(), true};
}

QString DecodePathIn(const QByteArray &bytes, bool markedUtf8, unsigned codePage) {
    if (markedUtf8)
        return QString::fromUtf8(bytes);
    return CodePages::Decode(bytes, codePage).value_or(QString::fromLatin1(bytes));
}

// The program has no code page of its own in its manifest, so this is the system's.
Encoded EncodePath(const QString &path) {
    return EncodePathIn(path, GetACP());
}

QString DecodePath(const QByteArray &bytes, bool markedUtf8) {
    return DecodePathIn(bytes, markedUtf8, GetACP());
}

} // namespace ConfigurationText
