#include "screen.h"

#include "failure_guard.h"
#include "window_look.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>

namespace {

// A screen is a window of its own, which screen readers name by its title.
QAccessibleInterface *InterfaceFor(const QString &className, QObject *object) {
    if (className == QLatin1String(Screen::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Screen::Screen(const char *name, const QString &title) {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&InterfaceFor);
        return true;
    }();
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    resize(ToPixels({0, 0, 10410, 4515}).size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 128, 128));
    setPalette(palette);
    setAutoFillBackground(true);
}

void Screen::ShowScreen() {
    if (!loaded) {
        loaded = true;
        // A failed loading leaves the screen unshown: the program is ending.
        if (!RunGuarded([this] { Form_Load(); }))
            return;
        centreOnScreen();
    }
    show();
}

void Screen::closeEvent(QCloseEvent *event) {
    // The window must stay alive and the program must not be left with no window, so the frame's
    // close only ever runs the screen's own way out.
    event->ignore();
    RunGuarded([this] { FrameClosed(); });
}

void Screen::centreOnScreen() {
    const QRect available = screen()->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), available));
}
