#include "code_pages.h"

#include <iconv.h>
#include <string>

namespace CodePages {
namespace {

std::optional<QByteArray> Convert(const QByteArray &input, const std::string &to,
                                  const std::string &from) {
    iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (converter == iconv_t(-1))
        return std::nullopt;
    QByteArray copy = input;
    QByteArray output(input.size() * 4 + 4, '\0');
    char *in = copy.data();
    char *out = output.data();
    size_t inLeft = size_t(copy.size());
    size_t outLeft = size_t(output.size());
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == size_t(-1))
        return std::nullopt;
    output.truncate(output.size() - qsizetype(outLeft));
    return output;
}

std::string NameOf(unsigned codePage) {
    return "CP" + std::to_string(codePage);
}

} // namespace

std::optional<QByteArray> Encode(const QString &text, unsigned codePage) {
    return Convert(text.toUtf8(), NameOf(codePage), "UTF-8");
}

std::optional<QString> Decode(const QByteArray &bytes, unsigned codePage) {
    const std::optional<QByteArray> utf8 = Convert(bytes, "UTF-8", NameOf(codePage));
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

} // namespace CodePages
