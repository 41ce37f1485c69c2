#include "file_name_encoding.h"

#include <algorithm>

namespace FileNames {
namespace {

constexpr char16_t FirstByteEscape = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[at], or 0 when there is none: no overlong
// form, no surrogate, nothing above U+10FFFF.
int SequenceLength(const QByteArray &bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(at);
    const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    const uchar second = byte(at + 1);
    const uchar low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const uchar high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

QString Decode(const QByteArray &bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const uchar lead = uchar(bytes[at]);
        if (lead < 0x80) {
            name.append(QChar(lead));
            ++at;
        } else if (const int length = SequenceLength(bytes, at); length > 0) {
            char32_t codePoint = lead & (0x7F >> length);
            for (int i = 1; i < length; ++i)
                codePoint = codePoint << 6 | (uchar(bytes[at + i]) & 0x3F);
            name.append(QChar::fromUcs4(codePoint));
            at += length;
        } else {
            name.append(QChar(char16_t(FirstByteEscape + lead)));
            ++at;
        }
    }
    return name;
}

QByteArray Encode(const QString &name) {
    // Most names hold no escaped byte; Qt's own conversion then gives the same bytes, at a
    // fraction of the cost (every lookup encodes the calendar's name a few times).
    const bool escapes = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() >= FirstByteEscape + 0x80 && c.unicode() <= FirstByteEscape + 0xFF;
    });
    if (!escapes)
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        if (unit >= FirstByteEscape + 0x80 && unit <= FirstByteEscape + 0xFF) {
            bytes.append(char(unit - FirstByteEscape));
        } else if (QChar::isHighSurrogate(unit) && at + 1 < name.size() &&
                   name[at + 1].isLowSurrogate()) {
            bytes.append(name.mid(at, 2).toUtf8());
            ++at;
        } else {
            bytes.append(QString(QChar(unit)).toUtf8());
        }
    }
    return bytes;
}

} // namespace FileNames
