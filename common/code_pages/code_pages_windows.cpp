#include "code_pages.h"

#include <windows.h>

namespace CodePages {

std::optional<QByteArray> Encode(const QString &text, unsigned codePage) {
    if (text.isEmpty())
        return QByteArray();
    const auto wide = reinterpret_cast<LPCWCH>(text.utf16());
    // No best fit: a character the code page lacks is a failure, never a look-alike.
    BOOL lacking = FALSE;
    const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                           nullptr, 0, nullptr, &lacking);
    if (length <= 0 || lacking)
        return std::nullopt;
    QByteArray bytes(length, '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(),
                        length, nullptr, nullptr);
    return bytes;
}

std::optional<QString> Decode(const QByteArray &bytes, unsigned codePage) {
    if (bytes.isEmpty())
        return QString();
    const int length =
        MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, QChar());
    MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<LPWSTR>(text.data()), length);
    return text;
}

} // namespace CodePages
