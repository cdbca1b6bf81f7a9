#ifndef FAKEGRABBER_H
#define FAKEGRABBER_H

#include "AbsScreenGrabber.h"

#include <QColor>
#include <QPainter>

// Answers every grab with a generated picture of the asked size: a solid colour with a marker square at (40, 40).
class FakeGrabber : public AbsScreenGrabber
{
public:
    explicit FakeGrabber(int* calls = nullptr, QColor colour = QColor(20, 120, 220))
        : m_calls(calls), m_colour(colour) {}

    QPixmap grab(QWindow*, WId wid, int x, int y, int w, int h) override
    {
        if (m_calls)
            ++*m_calls;
        lastWid = wid;
        if (w <= 0 || h <= 0)
            return QPixmap();
        QPixmap picture(w, h);
        picture.fill(m_colour);
        QPainter p(&picture);
        p.fillRect(QRect(40 - x, 40 - y, 20, 20), Qt::yellow);
        return picture;
    }

    WId lastWid = 1;

private:
    int* m_calls;
    QColor m_colour;
};

#endif // FAKEGRABBER_H
