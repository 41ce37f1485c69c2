#include "stream_writer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr std::size_t FlushThreshold = 1 << 20;
}

StreamWriter::StreamWriter(int output)
    : descriptor(output) {
    buffer.append(JetStream::Magic, sizeof JetStream::Magic);
}

void StreamWriter::Table(std::string_view name, const std::vector<Column> &columns) {
    Byte(char(JetStream::RecordType::Table));
    String(name);
    Word16(std::uint16_t(columns.size()));
    for (const Column &column : columns) {
        Byte(char(column.kind));
        String(column.name);
    }
}

void StreamWriter::BeginRow() {
    if (buffer.size() >= FlushThreshold)
        Flush();
    Byte(char(JetStream::RecordType::Row));
}

void StreamWriter::Null() {
    Byte(0);
}

void StreamWriter::Integer(std::int64_t value) {
    Byte(1);
    Word64(std::uint64_t(value));
}

void StreamWriter::Real(double value) {
    Byte(1);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Word64(bits);
}

void StreamWriter::Text(std::string_view value) {
    Byte(1);
    String(value);
}

void StreamWriter::Failure(std::string_view message) {
    Byte(char(JetStream::RecordType::Failure));
    String(message);
}

void StreamWriter::End() {
    Byte(char(JetStream::RecordType::End));
}

bool StreamWriter::Flush() {
    std::size_t written = 0;
    while (written < buffer.size()) {
        const ssize_t n = write(descriptor, buffer.data() + written, buffer.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += std::size_t(n);
    }
    flushed += (long long)buffer.size();
    buffer.clear();
    return true;
}

void StreamWriter::Byte(char value) {
    buffer.push_back(value);
}

void StreamWriter::Word16(std::uint16_t value) {
    Byte(char(value & 0xff));
    Byte(char(value >> 8));
}

void StreamWriter::Word32(std::uint32_t value) {
    Word16(std::uint16_t(value & 0xffff));
    Word16(std::uint16_t(value >> 16));
}

void StreamWriter::Word64(std::uint64_t value) {
    Word32(std::uint32_t(value & 0xffffffffu));
    Word32(std::uint32_t(value >> 32));
}

void StreamWriter::String(std::string_view value) {
    Word32(std::uint32_t(value.size()));
    buffer.append(value);
}
