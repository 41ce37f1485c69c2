#include "configuration_line.h"

#include <cstdint>
#include <cstdlib>

// Any bytes at all may stand in the configuration file. Decoding must never fail, must take
// nothing past the first line end, and what it gives must be written back to the same location.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> location = Module1::DecodeConfiguration(content);
    if (location.has_value() == content.isEmpty())
        std::abort();
    if (!location)
        return 0;
    if (location->contains(u'\r') || location->contains(u'\n'))
        std::abort();
    if (Module1::DecodeConfiguration(Module1::EncodeConfiguration(*location)) != location)
        std::abort();
    return 0;
}
