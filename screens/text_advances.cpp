#include "text_advances.h"

void TextAdvances::MeasureIn(const QFont &newFont) {
    const QFontMetrics newMetrics(newFont);
    if (metrics && newFont == font && newMetrics.fontDpi() == metrics->fontDpi())
        return;
    font = newFont;
    metrics = newMetrics;
    advances.clear();
}

int TextAdvances::Of(const QString &text) {
    const auto kept = advances.constFind(text);
    if (kept != advances.cend())
        return *kept;
    if (advances.size() >= kMostKept)
        advances.clear();
    const int advance = metrics->horizontalAdvance(text);
    advances.insert(text, advance);
    return advance;
}
