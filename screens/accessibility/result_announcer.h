#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class QWidget;

// Says the result of a lookup to a screen reader once, politely, without moving the focus.
// Qt 6.8 and later announce it directly; before that, a notice that draws nothing and takes no
// focus is named with the text and shown again, which screen readers read out as it appears.
class ResultAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit ResultAnnouncer(QWidget &screen);

    // An empty text says nothing.
    void Announce(const QString &text);

private:
    QWidget &window;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget *notice;
#endif
};
