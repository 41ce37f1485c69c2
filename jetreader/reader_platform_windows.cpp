#include "reader_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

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

namespace {

// The path as the system's wide calls take it: a path of more than 260 characters in its long
// form (\\?\C:\...). The name is UTF-8, the reader's code page.
std::wstring SystemPath(const char *path) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length);
    wide.pop_back();
    for (wchar_t &c : wide)
        if (c == L'/')
            c = L'\\';
    if (wide.size() >= MAX_PATH - 12 && wide.rfind(L"\\\\", 0) != 0)
        wide.insert(0, L"\\\\?\\");
    return wide;
}

} // namespace

// The C library's stat refuses a path of more than 260 characters.
bool IsRegularFile(const char *path) {
    WIN32_FILE_ATTRIBUTE_DATA entry{};
    return GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &entry) &&
           !(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// The C library's 8-bit calls refuse a path of more than 260 characters: such a path is given
// in its short form (8.3 names), where the volume keeps them.
std::string NameForLibmdb(const char *path) {
    const std::wstring wide = SystemPath(path);
    if (wide.rfind(L"\\\\?\\", 0) != 0)
        return path;
    std::wstring shortPath(32768, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), DWORD(shortPath.size()));
    if (length == 0 || length >= shortPath.size())
        return {};
    shortPath.resize(length);
    if (shortPath.rfind(L"\\\\?\\", 0) == 0)
        shortPath.erase(0, 4);
    if (shortPath.size() >= MAX_PATH)
        return {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, shortPath.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string name(std::size_t(std::max(bytes, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shortPath.c_str(), -1, name.data(), bytes, nullptr, nullptr);
    name.pop_back();
    return name;
}
