#include "configuration_line.h"

#include "file_name_encoding.h"

namespace Module1 {
namespace {

constexpr char Quote = '"';
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

std::optional<QString> DecodeConfiguration(const QByteArray &content) {
    if (content.isEmpty())
        return std::nullopt;
    qsizetype end = 0;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n')
        ++end;
    QByteArray line = content.left(end);
    // Text editors may put a byte-order mark first and leave blanks after the closing quote.
    if (line.startsWith(ByteOrderMark))
        line.remove(0, qsizetype(sizeof ByteOrderMark - 1));
    QByteArray quoted = line;
    while (quoted.endsWith(' ') || quoted.endsWith('\t'))
        quoted.chop(1);
    if (quoted.size() >= 2 && quoted.front() == Quote && quoted.back() == Quote)
        line = quoted.mid(1, quoted.size() - 2);
    return FileNames::Decode(line);
}

QByteArray EncodeConfiguration(const QString &location) {
    return Quote + FileNames::Encode(location) + Quote + "\r\n";
}

} // namespace Module1
