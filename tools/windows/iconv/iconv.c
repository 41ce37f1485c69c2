/* See iconv.h. Text goes through UTF-16, one character at a time, so that a character that does
 * not fit or cannot be converted stops the conversion right before it, as iconv does. */
#include "iconv.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { Utf16LittleEndian = 1200, Utf8 = 65001 };

struct kelvaran_iconv {
    unsigned from;
    unsigned to;
};

static int starts_with(const char *name, const char *prefix, const char **rest) {
    size_t length = strlen(prefix);
    if (_strnicmp(name, prefix, length) != 0)
        return 0;
    *rest = name + length;
    return 1;
}

/* The names libmdb gives (mdb_iconv_name_from_code_page, its defaults) as Windows code pages;
 * 0 for one it does not know. */
static unsigned code_page_of(const char *name) {
    const char *rest;
    static const struct { const char *name; unsigned code_page; } named[] = {
        {"UTF-8", Utf8},         {"UCS-2LE", Utf16LittleEndian}, {"UTF-16LE", Utf16LittleEndian},
        {"UTF-16BE", 1201},      {"UTF-32LE", 12000},            {"UTF-32BE", 12001},
        {"UTF-7", 65000},        {"KOI8-R", 20866},              {"KOI8-U", 21866},
        {"SHIFT-JIS", 932},      {"BIG-5", 950},                 {"BIG5-HKSCS", 951},
        {"EUC-JP", 20932},       {"EUC-CN", 936},                {"EUC-KR", 949},
        {"ISO-8859-13", 28603},  {"ISO-8859-15", 28605},
    };
    for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i)
        if (_stricmp(name, named[i].name) == 0)
            return named[i].code_page;
    if (starts_with(name, "ISO-8859-", &rest))
        return 28590 + (unsigned)atoi(rest);
    if (starts_with(name, "WINDOWS-", &rest) || starts_with(name, "CP", &rest) ||
        starts_with(name, "IBM", &rest))
        return (unsigned)atoi(rest);
    return 0;
}

iconv_t iconv_open(const char *to, const char *from) {
    unsigned to_page = code_page_of(to), from_page = code_page_of(from);
    if (to_page == 0 || from_page == 0 || (to_page != Utf16LittleEndian && !IsValidCodePage(to_page)) ||
        (from_page != Utf16LittleEndian && !IsValidCodePage(from_page))) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    iconv_t converter = malloc(sizeof *converter);
    if (converter == NULL) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    converter->from = from_page;
    converter->to = to_page;
    return converter;
}

int iconv_close(iconv_t converter) {
    free(converter);
    return 0;
}

/* The length in bytes of the next character of the input, at most what is left. */
static size_t next_character(unsigned code_page, const unsigned char *in, size_t left) {
    if (code_page == Utf16LittleEndian) {
        size_t length = left >= 4 && (in[1] & 0xFC) == 0xD8 ? 4 : 2;
        return length <= left ? length : left;
    }
    if (code_page == Utf8) {
        size_t length = in[0] < 0x80 ? 1 : in[0] >= 0xF0 ? 4 : in[0] >= 0xE0 ? 3 : in[0] >= 0xC0 ? 2 : 1;
        return length <= left ? length : left;
    }
    return left >= 2 && IsDBCSLeadByteEx(code_page, in[0]) ? 2 : 1;
}

size_t iconv(iconv_t converter, char **in, size_t *in_left, char **out, size_t *out_left) {
    if (in == NULL || *in == NULL)
        return 0; /* no shift state to reset */
    while (*in_left > 0) {
        size_t length = next_character(converter->from, (const unsigned char *)*in, *in_left);
        WCHAR wide[4];
        int units;
        if (converter->from == Utf16LittleEndian) {
            if (length % 2 != 0) {
                errno = EINVAL; /* half a character at the end */
                return (size_t)-1;
            }
            memcpy(wide, *in, length);
            units = (int)(length / 2);
        } else {
            units = MultiByteToWideChar(converter->from, MB_ERR_INVALID_CHARS, *in, (int)length,
                                        wide, 4);
        }
        if (units <= 0) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        char converted[16];
        int bytes;
        BOOL lacking = FALSE;
        if (converter->to == Utf16LittleEndian) {
            memcpy(converted, wide, (size_t)units * 2);
            bytes = units * 2;
        } else {
            BOOL *lacking_flag = converter->to == Utf8 || converter->to == 65000 ? NULL : &lacking;
            bytes = WideCharToMultiByte(converter->to, lacking_flag ? WC_NO_BEST_FIT_CHARS : 0,
                                        wide, units, converted, sizeof converted, NULL,
                                        lacking_flag);
        }
        if (bytes <= 0 || lacking) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        if ((size_t)bytes > *out_left) {
            errno = E2BIG;
            return (size_t)-1;
        }
        memcpy(*out, converted, (size_t)bytes);
        *out += bytes;
        *out_left -= (size_t)bytes;
        *in += length;
        *in_left -= length;
    }
    return 0;
}
