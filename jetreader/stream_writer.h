#pragma once

#include "jet_stream_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds the stream of records (see jet_stream_format.h) and writes it to a file descriptor.
class StreamWriter {
public:
    explicit StreamWriter(int output);

    struct Column {
        JetStream::ValueKind kind;
        std::string name;
    };
    void Table(std::string_view name, const std::vector<Column> &columns);
    void BeginRow();
    void Null();
    void Integer(std::int64_t value);
    void Real(double value);
    void Text(std::string_view value);
    void Failure(std::string_view message);
    void End();

    // Writes out what is buffered; false when the descriptor refuses it.
    bool Flush();

    // The bytes of the stream so far, written out or buffered.
    long long Size() const { return flushed + (long long)buffer.size(); }

private:
    void Byte(char value);
    void Word16(std::uint16_t value);
    void Word32(std::uint32_t value);
    void Word64(std::uint64_t value);
    void String(std::string_view value);

    int descriptor;
    std::string buffer;
    long long flushed = 0;
};
