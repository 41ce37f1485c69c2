/*
 * Installs a style that rings the focused control and a factory that Qt asks, by class name, for a
 * widget's accessible interface. A ClickableLabel gets one with a press action; before Qt 6.8 a
 * SpokenNotice gets the notification role. Apart from that, a lookup window's heading, labels and
 * list name are turned into what a screen reader says of its parts.
 */
#include "accessibility.h"

#include "clickable_label.h"
#include "focus_ring_style.h"
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "spoken_notice.h"
#endif

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>

namespace {

// A label that can be pressed, like the year label: read as its text, and pressed by a screen
// reader as by a click.
class AccessibleClickableLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // The shown text stands in as the name only while no accessible name has been set; other kinds
    // of text come from the base class.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    // Emits the label's own signal, so a press runs whatever is connected to a mouse click.
    void doAction(const QString &action) override {
        if (action == pressAction())
            emit label()->clicked();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ClickableLabel *label() const { return static_cast<ClickableLabel *>(widget()); }
};

QAccessibleInterface *InterfaceFor(const QString &className, QObject *object) {
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className()))
        return new AccessibleClickableLabel(static_cast<ClickableLabel *>(object));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (className == QLatin1String(SpokenNotice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
#endif
    // Null hands the object on: Qt goes on to look for an interface elsewhere, also under its base
    // classes' names.
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QApplication::setStyle(new FocusRingStyle);
    QAccessible::installFactory(&InterfaceFor);
}

void NameForScreenReaders(QLabel *heading, std::initializer_list<LabelledControl> labelled,
                          QWidget *list, const char *listName) {
    // The heading must already sit in its window, and its text is copied now: a later change does
    // not reach the description.
    heading->window()->setAccessibleDescription(heading->text());
    for (const LabelledControl &pair : labelled)
        pair.label->setBuddy(pair.control);
    list->setAccessibleName(QString::fromLatin1(listName));
}
