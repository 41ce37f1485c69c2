#include "configuration_line.h"

#include <QFile>

namespace Module1 {
namespace {

constexpr char Quote = '"';

} // namespace

std::optional<QString> DecodeConfiguration(const QByteArray &content) {
    if (content.isEmpty())
        return std::nullopt;
    qsizetype end = 0;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n')
        ++end;
    QByteArray line = content.left(end);
    if (line.size() >= 2 && line.front() == Quote && line.back() == Quote)
        line = line.mid(1, line.size() - 2);
    return QFile::decodeName(line);
}

QByteArray EncodeConfiguration(const QString &location) {
    return Quote + QFile::encodeName(location) + Quote + "\r\n";
}

} // namespace Module1
