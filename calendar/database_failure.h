#pragma once

#include <QString>
#include <stdexcept>

// A failure of the calendar database engine, or of reading a row into the result columns.
// what() is the UTF-8 message shown to the user.
class DatabaseFailure : public std::runtime_error {
public:
    explicit DatabaseFailure(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};
