#include "configuration_line.h"

#include "configuration_text.h"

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
    const bool markedUtf8 = line.startsWith(ByteOrderMark);
    if (markedUtf8)
        line.remove(0, qsizetype(sizeof ByteOrderMark - 1));
    QByteArray quoted = line;
    while (quoted.endsWith(' ') || quoted.endsWith('\t'))
        quoted.chop(1);
    if (quoted.size() >= 2 && quoted.front() == Quote && quoted.back() == Quote)
        line = quoted.mid(1, quoted.size() - 2);
    return ConfigurationText::DecodePath(line, markedUtf8);
}

QByteArray EncodeConfiguration(const QString &location) {
    const ConfigurationText::Encoded path = ConfigurationText::EncodePath(location);
    return (path.markedUtf8 ? QByteArray(ByteOrderMark) : QByteArray()) + Quote + path.bytes +
           Quote + "\r\n";
}

} // namespace Module1
