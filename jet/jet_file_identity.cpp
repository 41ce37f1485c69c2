#include "jet_file_identity.h"

namespace Jet {

std::optional<FileIdentity> IdentifyFile(const QString &path) {
    return FileSystem::StateOf(path);
}

} // namespace Jet
