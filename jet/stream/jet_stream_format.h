#pragma once

// The byte stream in which the Jet reader child program hands the calendar tables to the engine.
// It starts with Magic; then come records, each opening with its RecordType byte:
//   Table:   name, u16 column count, then per column its ValueKind byte and its name
//   Row:     per column of the last table, a byte 0 (NULL) or 1 followed by the value
//            (Integer: i64, Real: f64, Text: a string)
//   Failure: a message; the stream ends with it
//   End:     the stream is complete
// A string is a u32 byte count and UTF-8 bytes; numbers are little-endian. Only a stream that
// reaches End holds the whole file. Shared by the child program, which has no Qt, and the engine.

namespace JetStream {

// The most a stream may hold. A real calendar's stream is far under 1 MiB; the reader stops
// before it writes more, and the engine before it reads more.
inline constexpr long long MostStreamBytes = 64LL * 1024 * 1024;
// The reader stops once its rows pass this, which leaves room for the last row and the failure.
inline constexpr long long MostRowBytes = MostStreamBytes - 1024 * 1024;

inline constexpr char Magic[4] = {'K', 'J', 'R', '1'};

enum class RecordType : char { Table = 'T', Row = 'R', Failure = 'X', End = 'Z' };

enum class ValueKind : char { Integer = 'I', Real = 'F', Text = 'S' };

} // namespace JetStream
