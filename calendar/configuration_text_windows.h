#pragma once

// The Windows forms for a given code page, so that tests can use 1251 and 1252 whatever the
// system's is.

#include "configuration_text.h"

namespace ConfigurationText {

Encoded EncodePathIn(const QString &path, unsigned codePage);
QString DecodePathIn(const QByteArray &bytes, bool markedUtf8, unsigned codePage);

} // namespace ConfigurationText
