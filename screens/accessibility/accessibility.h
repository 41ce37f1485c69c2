#pragma once

// What makes the screens usable with a screen reader and from the keyboard alone.

#include <initializer_list>

class QLabel;
class QWidget;

// For the whole application: the focus ring style, and the accessible interfaces of the
// program's own controls (the year label's press action, the spoken notices). Call
// once, after the application object exists and before any window is made.
void InstallAccessibility();

struct LabelledControl {
    QLabel *label;
    QWidget *control;
};

// What a screen reader calls a lookup window's parts: the window is described by its heading,
// each control is named by the label beside it (a buddy, which shows nothing as the labels have
// no access key), and the list by what it holds.
void NameForScreenReaders(QLabel *heading, std::initializer_list<LabelledControl> labelled,
                          QWidget *list, const char *listName);
