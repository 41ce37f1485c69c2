#pragma once

#include <QString>
#include <stdexcept>

// A failure to write the configuration file; nothing recovers from it.
class ConfigurationFailure : public std::runtime_error {
public:
    explicit ConfigurationFailure(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};
