#include "configuration_text.h"
#include "file_name_encoding.h"

// A path is kept as the file system's bytes, whatever their encoding; a byte-order mark that an
// editor put first says nothing more.
namespace ConfigurationText {

Encoded EncodePath(const QString &path) {
    return {FileNames::Encode(path), false};
}

QString DecodePath(const QByteArray &bytes, bool) {
    return FileNames::Decode(bytes);
}

} // namespace ConfigurationText
