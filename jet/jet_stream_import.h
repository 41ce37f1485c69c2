#pragma once

#include <QByteArray>

struct sqlite3;

namespace Jet {

// Creates the tables of a reader stream (see jet_stream_format.h) in the database and inserts
// their rows, in one transaction. Throws ReadFailure with the reader's reason for a Failure
// record, and for a stream that is cut short or malformed.
void ImportStream(const QByteArray &stream, sqlite3 *database);

} // namespace Jet
