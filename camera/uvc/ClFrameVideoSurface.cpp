/*
 * Converts each presented video frame into a QImage that owns its pixels. present maps a shallow
 * copy of the frame read-only, and copyMappedFrame checks the layout and copies the rows. The
 * result is emitted by sigReceiveFrame even when it is null because mapping or a check failed.
 */
#include "ClFrameVideoSurface.h"

#include <cstring>

ClFrameVideoSurface::ClFrameVideoSurface(QObject* parent) : QAbstractVideoSurface(parent) {}

QList<QVideoFrame::PixelFormat>
ClFrameVideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType handleType) const
{
    // Only plain memory buffers are offered formats; every other handle type gets an empty list.
    if (handleType != QAbstractVideoBuffer::NoHandle)
        return {};
    return {QVideoFrame::Format_RGB24, QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32};
}

QImage ClFrameVideoSurface::copyMappedFrame(const QVideoFrame& mapped)
{
    const QImage::Format format = QVideoFrame::imageFormatFromPixelFormat(mapped.pixelFormat());
    const int width = mapped.width();
    const int height = mapped.height();
    const int stride = mapped.bytesPerLine();
    if (format == QImage::Format_Invalid || width <= 0 || height <= 0 || !mapped.bits())
        return QImage();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Pixel bytes in one row, rounded up to whole bytes: width 3 at 24 bits gives (72 + 7) / 8 =
    // 9.
    const qint64 rowBytes = (static_cast<qint64>(width) * depth + 7) / 8;
    // The last row needs only rowBytes, not a full stride: stride 12, height 2 and rowBytes 9 need
    // 12 + 9 = 21 bytes.
    const qint64 needed = static_cast<qint64>(stride) * (height - 1) + rowBytes;
    if (stride < rowBytes || needed > mapped.mappedBytes())
        return QImage();
    // Row by row: the last row of a packed frame ends where the mapped bytes end.
    QImage picture(width, height, format);
    if (picture.isNull())
        return QImage();
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), mapped.bits() + static_cast<qint64>(y) * stride,
                    static_cast<size_t>(rowBytes));
    return picture;
}

bool ClFrameVideoSurface::present(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return false;
    QVideoFrame copy(frame);
    QImage picture;
    if (copy.map(QAbstractVideoBuffer::ReadOnly)) {
        picture = copyMappedFrame(copy);
        copy.unmap();
    }
    // A frame that could not be mapped or copied still goes out as a null picture, and present
    // still returns true.
    ClAvImage image(picture, 0.0);
    emit sigReceiveFrame(image);
    return true;
}
