#include "file_system.h"

namespace FileSystem {

FileDescriptor::~FileDescriptor() {
    if (fd >= 0)
        Close(fd);
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            Close(fd);
        fd = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    const int released = fd;
    fd = -1;
    return released;
}

} // namespace FileSystem
