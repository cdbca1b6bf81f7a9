/*
 * Receives decoded video frames from a media player and turns each into a 320 x 240 picture sent
 * out by signal. Only frames in plain memory whose pixel format maps to a QImage format are
 * accepted; start() remembers that image format, and present() uses it to read every frame.
 */
#include "ClVideoSurface.h"

#include <QVideoSurfaceFormat>

namespace {

const QSize kThumbSize(320, 240);

} // namespace

QList<QVideoFrame::PixelFormat> ClVideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const
{
    // Frames behind a texture or other handle cannot be read as memory, so none are offered.
    if (type != QAbstractVideoBuffer::NoHandle)
        return {};
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32, QVideoFrame::Format_ARGB32_Premultiplied,
            QVideoFrame::Format_RGB565, QVideoFrame::Format_RGB555};
}

bool ClVideoSurface::isFormatSupported(const QVideoSurfaceFormat& format) const
{
    return QVideoFrame::imageFormatFromPixelFormat(format.pixelFormat()) != QImage::Format_Invalid
        && !format.frameSize().isEmpty() && format.handleType() == QAbstractVideoBuffer::NoHandle;
}

bool ClVideoSurface::start(const QVideoSurfaceFormat& format)
{
    const QImage::Format eFormat = QVideoFrame::imageFormatFromPixelFormat(format.pixelFormat());
    if (eFormat == QImage::Format_Invalid || format.frameSize().isEmpty())
        return false;
    // present() needs this format to wrap the mapped bits as a QImage.
    m_eImageFormat = eFormat;
    return QAbstractVideoSurface::start(format);
}

void ClVideoSurface::stop()
{
    QAbstractVideoSurface::stop();
}

bool ClVideoSurface::present(const QVideoFrame& frame)
{
    // A frame that differs from the negotiated format would be read with the wrong layout, so it
    // is refused.
    if (frame.pixelFormat() != surfaceFormat().pixelFormat() || frame.size() != surfaceFormat().frameSize())
        return false;
    QVideoFrame copy(frame);
    if (!copy.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    // The wrapped image borrows the frame's memory without copying it.
    const QImage wrapped(copy.bits(), copy.width(), copy.height(), copy.bytesPerLine(), m_eImageFormat);
    // The scaled copy owns its pixels: the frame's memory goes with the unmap.
    m_lastPicture = wrapped.scaled(kThumbSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    emit fnSurfaceStopped(m_lastPicture);
    copy.unmap();
    return true;
}
