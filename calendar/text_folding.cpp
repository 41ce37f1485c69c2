#include "text_folding.h"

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

// Calls sink(code point) for each code point of the fold of c; stops early when sink returns
// false, and then returns false.
template <typename Sink> bool FoldInto(char32_t c, Sink &&sink) {
    if (c < 0x80) {
        const char32_t lower = (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
        return sink(lower);
    }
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

// Decodes one code point of UTF-8 at text[i], advancing i; malformed input yields U+FFFD and
// advances by one byte.
char32_t DecodeUtf8(std::string_view text, size_t &i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + extra >= text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += extra + 1;
    return value;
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
        const char32_t c = DecodeUtf8(utf8Text, i);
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
