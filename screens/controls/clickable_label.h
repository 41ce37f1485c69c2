#pragma once

#include <QLabel>

// A label that reports a click (press and release over it), which QLabel does not.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    ClickableLabel(const QString &caption, QWidget *parent)
        : QLabel(caption, parent) {}

signals:
    void clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool endsDoubleClick = false;
};
