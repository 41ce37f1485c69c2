#include "text_folding.h"

#include "utf8_decoding.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

namespace TextFolding {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Every fold of one code point in the Basic Multilingual Plane fits in a few code points; the
// longest come from compatibility decompositions such as U+FDFA, which this cuts off.
struct FoldedChar {
    static constexpr int Capacity = 4;
    std::array<char16_t, Capacity> units{};
    qint8 length = -1; // -1 until first used
};

QString FoldSlowly(char32_t codePoint) {
    // Invisible format characters (zero-width spaces and joiners, direction marks, the byte-order
    // mark) count no more than accents do: a pasted name often carries them.
    if (QChar::category(codePoint) == QChar::Other_Format)
        return {};
    const QString decomposed =
        QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_KD);
    QString unmarked;
    for (const QChar c : decomposed)
        if (!c.isMark())
            unmarked.append(c);
    QString folded = unmarked.toCaseFolded();
    // Qt folds one character to one; the full folding of sharp s is the one that matters to names.
    folded.replace(QChar(0x00DF), QLatin1String("ss"));
    folded.replace(QChar(0x1E9E), QLatin1String("ss"));
    // An apostrophe is written three ways (Ukrainian "П'ятниця" above all): typed ', typographic ’
    // and the modifier letter ʼ. A reader types whichever the keyboard gives.
    folded.replace(QChar(0x2019), QLatin1Char('\''));
    folded.replace(QChar(0x02BC), QLatin1Char('\''));
    return folded;
}

// Folds are computed when a character is first met and kept for the rest of the run.
class FoldTable {
public:
    const FoldedChar &lookUp(char16_t codePoint) {
        FoldedChar &entry = (*table)[codePoint];
        if (entry.length < 0) {
            const QString folded = FoldSlowly(codePoint);
            const int length = std::min<int>(int(folded.size()), FoldedChar::Capacity);
            for (int i = 0; i < length; ++i)
                entry.units[i] = folded[i].unicode();
            entry.length = qint8(length);
        }
        return entry;
    }

private:
    std::unique_ptr<std::array<FoldedChar, 0x10000>> table =
        std::make_unique<std::array<FoldedChar, 0x10000>>();
};

FoldTable &Table() {
    static FoldTable table;
    return table;
}

char32_t FoldAscii(char32_t c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Calls sink(code point) for each code point of the fold of c; stops early when sink returns
// false, and then returns false.
template <typename Sink> bool FoldInto(char32_t c, Sink &&sink) {
    if (c < 0x80)
        return sink(FoldAscii(c));
    if (c < 0x10000) {
        const FoldedChar &entry = Table().lookUp(char16_t(c));
        for (int i = 0; i < entry.length; ++i) {
            if (!sink(char32_t(entry.units[i])))
                return false;
        }
        return true;
    }
    const QString folded = FoldSlowly(c);
    for (const char32_t unit : folded.toUcs4())
        if (!sink(unit))
            return false;
    return true;
}

} // namespace

std::u32string Fold(QStringView text) {
    std::u32string folded;
    folded.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        FoldInto(c, [&](char32_t unit) {
            folded.push_back(unit);
            return true;
        });
    return folded;
}

bool BeginsWithFolded(std::string_view utf8Text, std::u32string_view foldedPrefix) {
    size_t matched = 0;
    size_t i = 0;
    while (matched < foldedPrefix.size()) {
        if (i >= utf8Text.size())
            return false;
        // ASCII, most of what calendars hold, folds without decoding; a row that does not match
        // usually fails here on its first letter.
        if (const auto byte = static_cast<unsigned char>(utf8Text[i]); byte < 0x80) {
            if (foldedPrefix[matched] != FoldAscii(byte))
                return false;
            ++matched;
            ++i;
            continue;
        }
        const Utf8Sequence sequence = DecodeUtf8At(utf8Text, i);
        i += sequence.length;
        const char32_t c = sequence.wellFormed ? sequence.codePoint : Replacement;
        const bool same = FoldInto(c, [&](char32_t unit) {
            if (matched == foldedPrefix.size())
                return true; // the prefix ended inside this character's fold
            return foldedPrefix[matched++] == unit;
        });
        if (!same)
            return false;
    }
    return true;
}

} // namespace TextFolding
