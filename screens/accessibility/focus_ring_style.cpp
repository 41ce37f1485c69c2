/*
 * Lets the wrapped style draw a control first, then paints a ring over it when the option says it
 * has the focus. Text boxes and frames come through drawPrimitive, push buttons through
 * drawControl, and scroll bars, combo boxes and tool buttons through drawComplexControl. All of
 * them end in DrawFocusRing, which leaves the painter's state as it found it.
 */
#include "focus_ring_style.h"

#include <QPainter>
#include <QStyleOption>

void FocusRingStyle::DrawFocusRing(QPainter *painter, const QRect &rect) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgb(FocusColour));
    // The rectangle less its shrunken copy leaves strips that do not overlap. A 100 by 20
    // rectangle gives two of 100 by 2 at top and bottom, and two of 2 by 16 at the sides.
    const QRegion ring =
        QRegion(rect) - QRegion(rect.adjusted(RingWidth, RingWidth, -RingWidth, -RingWidth));
    for (const QRect &part : ring)
        painter->drawRect(part);
    painter->restore();
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
    // The ring takes the place of the style's own focus rectangle, so the two are not drawn
    // together.
    if (element == PE_FrameFocusRect) {
        DrawFocusRing(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The frames of text boxes and lists carry no focus rectangle of their own.
    const bool framesFocusedControl =
        (element == PE_PanelLineEdit || element == PE_Frame) && (option->state & State_HasFocus);
    if (framesFocusedControl)
        DrawFocusRing(painter, option->rect);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Drawn after the base call, or the button's face would cover the ring.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        DrawFocusRing(painter, option->rect);
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // The scroll bars of the screens, and the boxes and tool buttons of the locate dialog.
    const bool ringed =
        control == CC_ScrollBar || control == CC_ComboBox || control == CC_ToolButton;
    if (ringed && (option->state & State_HasFocus))
        DrawFocusRing(painter, option->rect);
}
