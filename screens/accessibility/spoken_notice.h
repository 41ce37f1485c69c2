#pragma once

#include <QWidget>

// A child that a screen reader reads out as it is shown: it has the notification role (given by
// InstallAccessibility) and its accessible name as its text. It draws nothing, takes neither
// the focus nor the pointer, and has no size, so the window looks as it did.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget *window);
};
