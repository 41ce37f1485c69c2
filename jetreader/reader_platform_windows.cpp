#include "reader_platform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

void ForgetVariable(const char *name) {
    _putenv_s(name, "");
}

// The C library would otherwise turn every LF byte of the stream into CR LF.
int TakeStandardOutput() {
    const int stream = _dup(_fileno(stdout));
    if (stream < 0 || _dup2(_fileno(stderr), _fileno(stdout)) < 0 ||
        _setmode(stream, _O_BINARY) < 0)
        return -1;
    return stream;
}

// A drive's root (C:\ or C:/) or a network share (\\server\share).
bool IsAbsolutePath(const char *path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        return separator(path[2]);
    return separator(path[0]) && separator(path[1]);
}
