#pragma once

#include <QByteArray>
#include <QString>

namespace Jet {

// The longest a Jet file may take to read. A calendar of 33,000 rows takes about a tenth of a
// second; the limit only stops a reader that libmdb has sent into a loop.
inline constexpr int ReadTimeLimitMilliseconds = 10000;

// Runs the reader child program on the file and returns its whole output. Throws ReadFailure
// when the program cannot start, runs past the time limit, crashes or fails.
QByteArray RunJetReader(const QString &absolutePath);

} // namespace Jet
