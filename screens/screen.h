#pragma once

#include <QWidget>

class QCloseEvent;

// A top-level window of the program: the shared client size and back colour, loaded once at
// its first showing and centred then, and kept (only hidden) until the program ends.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const char *name, const QString &title);

    // The first call runs Form_Load before the window appears; later calls only show it, so it
    // comes back with its content and at its position. A failure in Form_Load is shown, and the
    // window stays hidden while the program ends.
    void ShowScreen();

protected:
    virtual void Form_Load() {}
    // Closing through the window frame; each screen maps it onto one of its own buttons.
    virtual void FrameClosed() = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void centreOnScreen();

    bool loaded = false;
};
