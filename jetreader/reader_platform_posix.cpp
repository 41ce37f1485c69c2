#include "reader_platform.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

void ForgetVariable(const char *name) {
    unsetenv(name);
}

int TakeStandardOutput() {
    const int stream = dup(STDOUT_FILENO);
    if (stream < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return -1;
    return stream;
}

bool IsAbsolutePath(const char *path) {
    return path[0] == '/';
}

bool IsRegularFile(const char *path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

std::string NameForLibmdb(const char *path) {
    return path;
}
