#pragma once

#include <QString>
#include <stdexcept>

namespace Jet {

// Why a Jet file could not be read. The engine turns it into the DatabaseFailure that names the
// file.
class ReadFailure : public std::runtime_error {
public:
    explicit ReadFailure(const QString &reason)
        : std::runtime_error(reason.toStdString())
        , reason(reason) {}
    QString reason;
};

} // namespace Jet
