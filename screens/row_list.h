#pragma once

#include <QListWidget>

// The list of a lookup's rows. When the keyboard focus enters it, a screen reader hears the
// current row, not just "list"; while it has the focus, the focus ring runs round its whole
// edge, as the rows cover the frame's inner part.
class RowList : public QListWidget {
    Q_OBJECT
public:
    explicit RowList(QWidget *parent);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void announceCurrentRow();
};
