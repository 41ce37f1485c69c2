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

// A failure that names the calendar file and what was being done with it.
inline DatabaseFailure CouldNotOpen(const QString &path, const QString &reason) {
    return DatabaseFailure(
        QString("Could not open the calendar database '%1': %2").arg(path, reason));
}
inline DatabaseFailure CouldNotRead(const QString &path, const QString &reason) {
    return DatabaseFailure(
        QString("Could not read the calendar database '%1': %2").arg(path, reason));
}
