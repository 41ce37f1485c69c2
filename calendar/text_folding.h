#pragma once

// The name lookup compares text as a person reads it: letter case and accents do not count, in
// every script ("basil", "BASIL" and "Basíl" are one name; so are "Σπυρίδων" and "σπυριδων").
// Each character folds to a short sequence of code points: its compatibility decomposition with
// the combining marks dropped, then case folded, with ß folding to "ss"; an invisible format
// character (a zero-width space or joiner, a direction mark) folds to nothing.

#include <QStringView>
#include <string>
#include <string_view>

namespace TextFolding {

// The folded form of a whole text.
std::u32string Fold(QStringView text);

// Whether UTF-8 text, folded, begins with the given folded prefix. Reads only as much of the
// text as it needs; malformed UTF-8 is read as U+FFFD and never read past its end.
bool BeginsWithFolded(std::string_view utf8Text, std::u32string_view foldedPrefix);

} // namespace TextFolding
