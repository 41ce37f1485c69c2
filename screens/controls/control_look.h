#pragma once

// Settings that several windows give their controls of one kind.

#include <QFrame>

class QLabel;
class QScrollBar;

enum class Border { None, Single };

// Labels are opaque in the standard control colour, as the platform's labels were; only the
// window itself takes the screens' back colour. They wrap at blanks and never take the focus.
void SetLabelLook(QLabel *label, Border border, Qt::Alignment alignment);

// A click on an arrow or on the track moves by one; a dragged thumb reports only where it is
// released, so the value (and the lookup behind it) changes once per drag.
void SetBarLook(QScrollBar *bar, int minimum, int maximum, int value);
