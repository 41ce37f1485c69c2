#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <optional>

// The advance of each text in one font, kept from one lookup to the next: a screen's lookups
// mostly find rows it has listed before, and measuring every row of a long lookup afresh is
// what would make each keystroke slow.
class TextAdvances {
public:
    // Measures in the font from now on, as QFontMetrics(font) does. Advances kept for another
    // font, or for this font at another resolution, are let go.
    void MeasureIn(const QFont &font);
    int Of(const QString &text);

private:
    // Twice the most rows a lookup gives, so a lookup's rows and the last one's are all kept.
    static constexpr qsizetype kMostKept = 2 * 32767;

    QFont font;
    std::optional<QFontMetrics> metrics;
    QHash<QString, int> advances;
};
