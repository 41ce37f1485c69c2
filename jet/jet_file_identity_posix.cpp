#include "jet_file_identity.h"

#include "file_name_encoding.h"

#include <sys/stat.h>

namespace Jet {

std::optional<FileIdentity> IdentifyFile(const QString &path) {
    struct stat status;
    if (stat(FileNames::Encode(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                        status.st_mtim.tv_nsec};
}

} // namespace Jet
