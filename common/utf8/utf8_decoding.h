#pragma once

// The one reading of UTF-8 that both the name folding and the calendar build tool use, in plain
// C++ so the build tool needs no Qt. Overlong forms, surrogates and code points past U+10FFFF
// are malformed, as are sequences cut short by the end of the text.

#include <cstddef>
#include <string_view>

struct Utf8Sequence {
    char32_t codePoint; // 0 when malformed
    std::size_t length; // bytes taken: the whole sequence, or 1 when malformed
    bool wellFormed;
};

// The sequence that starts at text[at], which must lie inside the text.
constexpr Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    constexpr Utf8Sequence malformed{0, 1, false};
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
    } else {
        return malformed;
    }
    if (at + length > text.size())
        return malformed;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return malformed;
        code = (code << 6) | (byte(at + k) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return malformed;
    return {code, length, true};
}
