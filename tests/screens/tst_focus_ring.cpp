// The focus ring is the only thing the program's style adds to the platform's: each window drawn
// by both, with the focus on each of its controls in turn (the first as the window first shows),
// differs only at the focused control, whose edge is ringed in the focus colour.

#include "focus_ring_style.h"
#include "screen_session.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

const CalendarFixture calendar{
    {{16, 1, "Nicholas of Mytilene, new martyr"}}, {{12, 4, 2026}}, {{5, 4, 2026}}};

QImage DrawnBy(QStyle *style, QWidget &window) {
    QApplication::setStyle(style);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QList<QWidget *> FocusChain(QWidget &window) {
    QList<QWidget *> chain;
    QWidget *control = window.focusWidget();
    do {
        if (control->focusPolicy() & Qt::TabFocus)
            chain << control;
        control = control->nextInFocusChain();
    } while (control != window.focusWidget());
    return chain;
}

bool InEdgeBand(const QRect &rect, const QPoint &point) {
    const QRect inner = rect.adjusted(FocusRingStyle::RingWidth, FocusRingStyle::RingWidth,
                                      -FocusRingStyle::RingWidth, -FocusRingStyle::RingWidth);
    return rect.contains(point) && !inner.contains(point);
}

} // namespace

class FocusRing : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFocusedControlChanges_data();
    void onlyTheFocusedControlChanges();
};

void FocusRing::onlyTheFocusedControlChanges_data() {
    AddRowPerWindow();
}

void FocusRing::onlyTheFocusedControlChanges() {
    QFETCH(QString, opener);
    ScreenSession session(calendar, QDate(2026, 1, 16));
    QWidget &window = session.Window(opener);
    const QString platformStyle =
        qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle()->name();

    for (QWidget *control : FocusChain(window)) {
        control->setFocus(Qt::OtherFocusReason);
        const QImage ringed = DrawnBy(new FocusRingStyle, window);
        const QImage plain = DrawnBy(QStyleFactory::create(platformStyle), window);
        QApplication::setStyle(new FocusRingStyle);

        const QRect edge = control->geometry();
        int ringPixels = 0, bandPixels = 0;
        for (int y = 0; y < ringed.height(); ++y)
            for (int x = 0; x < ringed.width(); ++x) {
                const QPoint point(x, y);
                if (InEdgeBand(edge, point)) {
                    ++bandPixels;
                    ringPixels += ringed.pixel(point) == FocusRingStyle::FocusColour;
                } else if (!edge.contains(point) && ringed.pixel(point) != plain.pixel(point)) {
                    QFAIL(qPrintable(QStringLiteral("%1 focused: (%2, %3) changed")
                                         .arg(control->objectName())
                                         .arg(x)
                                         .arg(y)));
                }
            }
        // The year label overlaps its bar by a pixel and hides that much of the ring.
        QVERIFY2(ringPixels >= bandPixels * 8 / 10,
                 qPrintable(QStringLiteral("%1: %2 of %3 edge pixels ringed")
                                .arg(control->objectName())
                                .arg(ringPixels)
                                .arg(bandPixels)));
    }
}

SCREEN_TEST_MAIN(FocusRing)
#include "tst_focus_ring.moc"
