#pragma once

#include <QPushButton>

// A push button whose caption wraps at blanks and is centred inside the button, as the
// platform the screens were drawn for did, so a long caption shows in full on two lines.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(const QString &caption, QWidget *parent);

    // Where the caption is drawn.
    QRect CaptionRect() const;
    static constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

protected:
    void paintEvent(QPaintEvent *event) override;
};
