#pragma once

#include <QByteArray>
#include <QString>

namespace Jet {

// Runs the reader child program on the file and returns its whole output. Throws ReadFailure
// when the program cannot start, runs past the time limit, crashes or fails.
QByteArray RunJetReader(const QString &absolutePath);

} // namespace Jet
