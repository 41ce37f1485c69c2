#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace Jet {

// What tells one state of a file from another without reading it: a file replaced, rewritten
// or touched gets another identity.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    long long modifiedSeconds;
    long modifiedNanoseconds;

    bool operator==(const FileIdentity &) const = default;
};

std::optional<FileIdentity> IdentifyFile(const QString &path);

} // namespace Jet
