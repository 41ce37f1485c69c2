#pragma once

// The look every window shares: geometry given in twips and converted to logical pixels in
// one place, the "MS Sans Serif" face, and the helpers that give each control its name.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

struct TwipsRect {
    int left, top, width, height;
};

// 15 twips make one logical pixel at 96 dpi; Qt scales logical pixels on denser screens.
QRect ToPixels(const TwipsRect &twips);

struct Placement {
    QWidget *control;
    TwipsRect twips;
};

// Controls keep these places and sizes whatever the window's size, so nothing is laid out.
void PlaceControls(std::initializer_list<Placement> table);

QFont SansSerifFont(qreal points, bool bold);

template <class Control, class... Arguments>
Control *NewControl(QWidget *window, const char *name, Arguments &&...arguments) {
    auto *control = new Control(std::forward<Arguments>(arguments)..., window);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

template <class Control, class... Arguments>
Control *NewTextControl(QWidget *window, const char *name, const QFont &font,
                        Arguments &&...arguments) {
    auto *control = NewControl<Control>(window, name, std::forward<Arguments>(arguments)...);
    control->setFont(font);
    return control;
}

// Tab order runs through the controls in the order given.
void SetTabOrder(std::initializer_list<QWidget *> order);
