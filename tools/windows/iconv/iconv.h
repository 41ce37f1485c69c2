/* The part of iconv that libmdb uses, for the Windows build, on Windows' own code page
 * conversions: MinGW-w64 has no iconv, and without one libmdb reads text through the C
 * library's locales, which the system's C library lacks for UTF-8. */
#ifndef KELVARAN_ICONV_H
#define KELVARAN_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kelvaran_iconv *iconv_t;

iconv_t iconv_open(const char *to, const char *from);
size_t iconv(iconv_t converter, char **in, size_t *in_left, char **out, size_t *out_left);
int iconv_close(iconv_t converter);

#ifdef __cplusplus
}
#endif

#endif
