#ifndef CLFRAMEVIDEOSURFACE_H
#define CLFRAMEVIDEOSURFACE_H

#include "ClAvImage.h"

#include <QAbstractVideoSurface>

class QGraphicsItem;

// The viewfinder of a UVC camera: turns every presented frame into a picture that owns its pixels and hands
// it on by sigReceiveFrame. Runs on the thread that presents the frames.
class ClFrameVideoSurface : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    explicit ClFrameVideoSurface(QObject* parent = nullptr);

    QList<QVideoFrame::PixelFormat>
    supportedPixelFormats(QAbstractVideoBuffer::HandleType handleType = QAbstractVideoBuffer::NoHandle) const override;
    bool present(const QVideoFrame& frame) override;

    void setSurface(QGraphicsItem* item) { m_item = item; }

    // The picture of a mapped frame, copied with the frame's own bytes per line; null when the mapped
    // bytes cannot hold the picture.
    static QImage copyMappedFrame(const QVideoFrame& mapped);

signals:
    void sigReceiveFrame(ClAvImage image);

private:
    QGraphicsItem* m_item = nullptr;
};

#endif // CLFRAMEVIDEOSURFACE_H
