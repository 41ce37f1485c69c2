#pragma once

#include "jet_import.h"

namespace Jet {

std::optional<FileIdentity> IdentifyFile(const QString &path);

} // namespace Jet
