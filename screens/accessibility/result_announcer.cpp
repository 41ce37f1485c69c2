/*
 * Passes a result text to screen readers in a way chosen at compile time by the Qt version. The
 * newer branch sends an announcement event for the window; the older one renames and shows a child
 * notice, and filters the window's events to hide that notice along with it.
 */
#include "result_announcer.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "spoken_notice.h"
#endif

#include <QAccessible>
#include <QEvent>
#include <QWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

ResultAnnouncer::ResultAnnouncer(QWidget &screen)
    : QObject(&screen)
    , window(screen) {}

void ResultAnnouncer::Announce(const QString &text) {
    if (text.isEmpty())
        return;
    QAccessibleAnnouncementEvent announcement(&window, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
}

#else

ResultAnnouncer::ResultAnnouncer(QWidget &screen)
    : QObject(&screen)
    , window(screen)
    , notice(new SpokenNotice(&screen)) {
    screen.installEventFilter(this);
}

void ResultAnnouncer::Announce(const QString &text) {
    // Hidden first, so that the same text twice running still makes the notice appear anew.
    notice->hide();
    notice->setAccessibleName(text);
    if (!text.isEmpty())
        notice->show();
}

// A notice still shown when its window comes back would be read again, long after its lookup.
bool ResultAnnouncer::eventFilter(QObject *watched, QEvent *event) {
    // A spontaneous hide comes from the window system, not the program, and leaves the notice
    // alone.
    if (watched == &window && event->type() == QEvent::Hide && !event->spontaneous())
        notice->hide();
    return QObject::eventFilter(watched, event);
}

#endif
