#pragma once

#include <QProxyStyle>

// The platform's style with one change: the control that has the keyboard focus is ringed in
// the style's own focus colour, from a window's first showing, whether the focus came by key or
// by pointer. Every control keeps its own colours; only the ring is added.
class FocusRingStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Black stands out by at least 4.6:1 from every colour the screens show beside a ring: the
    // windows' back colour, the controls' faces and frames, the lists' selection.
    static constexpr QRgb FocusColour = 0xff000000;
    static constexpr int RingWidth = 2;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;

private:
    // The ring, just inside the edge of rect.
    static void DrawFocusRing(QPainter *painter, const QRect &rect);
};
