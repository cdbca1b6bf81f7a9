#ifndef CLAVIMAGE_H
#define CLAVIMAGE_H

#include <QImage>
#include <QMetaType>

struct AVFrame;

// A decoded picture as live sources hand it to the screen: a picture nobody changes any more, with the frame
// period and time stamps. A value type that crosses threads in queued signals.
class ClAvImage
{
public:
    // A null picture, all numbers 0.
    ClAvImage();
    // A packed RGB 24 frame; its user pointer (opaque) holds a heap-allocated (new) qint64 duration, which is
    // taken and freed.
    ClAvImage(AVFrame* frame, double period);
    // A deep copy of the picture in its own format; key frame, picture type 1, no time stamps.
    ClAvImage(QImage& picture, double period);
    // The picture itself, shared without a copy, for a maker that never writes into it again (it decodes the
    // next picture into a buffer nobody else holds); key frame, picture type 1, no time stamps.
    static ClAvImage handedOver(const QImage& picture, double period);

    QImage image;
    double framePeriod = 0.0;
    qint64 pts = 0;
    qint64 dts = 0;
    qint64 duration = 0;
    bool keyFrame = false;
    int pictType = 0;
};

Q_DECLARE_METATYPE(ClAvImage)

// Registers ClAvImage under the name "ClAvImage" (idempotent).
int registerAvImage();

#endif // CLAVIMAGE_H
