#pragma once

// The configuration file's one-line form: a double quote, the database location, a double
// quote, CR LF. Kept apart from the file handling so the decoding can be tested and fuzzed alone.

#include <QByteArray>
#include <QString>
#include <optional>

namespace Module1 {

// The location that a configuration file's content gives, or nothing when the content has no
// first line to read (zero bytes).
std::optional<QString> DecodeConfiguration(const QByteArray &content);

// The exact bytes written for a location.
QByteArray EncodeConfiguration(const QString &location);

} // namespace Module1
