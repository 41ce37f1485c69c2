#include "window_look.h"

#include <QtMath>

QRect ToPixels(const TwipsRect &twips) {
    constexpr double twipsPerPixel = 15.0;
    const auto pixels = [](int value) { return qRound(value / twipsPerPixel); };
    return {pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height)};
}

void PlaceControls(std::initializer_list<Placement> table) {
    for (const Placement &placement : table)
        placement.control->setGeometry(ToPixels(placement.twips));
}

QFont SansSerifFont(qreal points, bool bold) {
    [[maybe_unused]] static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void SetTabOrder(std::initializer_list<QWidget *> order) {
    QWidget *previous = nullptr;
    for (QWidget *control : order) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
