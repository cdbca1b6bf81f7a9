#ifndef CLVIDEOSURFACE_H
#define CLVIDEOSURFACE_H

#include <QAbstractVideoSurface>
#include <QImage>

// A video output that hands every frame on as a 320 x 240 picture.
class ClVideoSurface : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    using QAbstractVideoSurface::QAbstractVideoSurface;

    QList<QVideoFrame::PixelFormat>
    supportedPixelFormats(QAbstractVideoBuffer::HandleType type = QAbstractVideoBuffer::NoHandle) const override;
    bool isFormatSupported(const QVideoSurfaceFormat& format) const override;
    bool start(const QVideoSurfaceFormat& format) override;
    void stop() override;
    bool present(const QVideoFrame& frame) override;

signals:
    // May be emitted on the media back end's thread.
    void fnSurfaceStopped(QImage pix);

private:
    QImage::Format m_eImageFormat = QImage::Format_Invalid;
    QImage m_lastPicture;
};

#endif // CLVIDEOSURFACE_H
