#ifndef FAKEGRABBER_H
#define FAKEGRABBER_H

#include "AbsScreenGrabber.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// Answers every grab with a generated picture of the asked size: a solid colour with a marker square at (40, 40),
// or noise (a picture that compresses badly) when asked for.
class FakeGrabber : public AbsScreenGrabber
{
public:
    explicit FakeGrabber(int* calls = nullptr, QColor colour = QColor(20, 120, 220)) : m_calls(calls), m_colour(colour)
    {
    }

    QPixmap grab(QWindow*, WId wid, int x, int y, int w, int h) override
    {
        if (m_calls)
            ++*m_calls;
        lastWid = wid;
        if (w <= 0 || h <= 0)
            return QPixmap();
        if (noise) {
            QImage image(w, h, QImage::Format_RGB32);
            quint32 seed = 12345;
            for (int row = 0; row < h; ++row) {
                auto* line = reinterpret_cast<quint32*>(image.scanLine(row));
                for (int col = 0; col < w; ++col) {
                    seed = seed * 1664525u + 1013904223u;
                    line[col] = 0xFF000000u | (seed >> 8);
                }
            }
            return QPixmap::fromImage(image);
        }
        QPixmap picture(w, h);
        picture.fill(m_colour);
        QPainter p(&picture);
        p.fillRect(QRect(40 - x, 40 - y, 20, 20), Qt::yellow);
        return picture;
    }

    WId lastWid = 1;
    bool noise = false;

private:
    int* m_calls;
    QColor m_colour;
};

#endif // FAKEGRABBER_H
