#include "ClJpegDecoder.h"

#include <atomic>

#include <turbojpeg.h>

ClJpegDecoder::ClJpegDecoder() : handle(tjInitDecompress()) {}

ClJpegDecoder::~ClJpegDecoder()
{
    if (handle)
        tjDestroy(static_cast<tjhandle>(handle));
}

bool ClJpegDecoder::decode(const QByteArray& jpeg, QImage* image)
{
    if (jpeg.isEmpty())
        return false;
    if (decodeTurbo(jpeg, image))
        return true;
    QImage fallback;
    if (!fallback.loadFromData(jpeg, "JPG"))
        return false;
    *image = fallback;
    return true;
}

bool ClJpegDecoder::pictureSize(const QByteArray& jpeg, QSize* size)
{
    if (!handle || jpeg.isEmpty())
        return false;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(static_cast<tjhandle>(handle), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling, &colorspace)
        != 0)
        return false;
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK || width < 1 || height < 1)
        return false;
    *size = QSize(width, height);
    return true;
}

bool ClJpegDecoder::decodeTurbo(const QByteArray& jpeg, QImage* image)
{
    QSize picture;
    if (!pictureSize(jpeg, &picture))
        return false;
    auto* tj = static_cast<tjhandle>(handle);
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const auto size = static_cast<unsigned long>(jpeg.size());
    const int width = picture.width();
    const int height = picture.height();
    // Reuse the picture's buffer when it is ours alone and fits; a fresh one otherwise.
    QImage target;
    if (image->isDetached() && image->width() == width && image->height() == height
        && image->format() == QImage::Format_RGB32) {
        // The last receiver's reads of it come before its release of it.
        std::atomic_thread_fence(std::memory_order_acquire);
        target = *image;
    }
    *image = QImage();
    if (target.isNull())
        target = QImage(width, height, QImage::Format_RGB32);
    if (target.isNull())
        return false;
    // Qt's RGB32 is B, G, R, X in memory on little-endian machines and X, R, G, B on big-endian ones.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    if (tjDecompress2(tj, data, size, target.bits(), width, static_cast<int>(target.bytesPerLine()), height, format, 0)
        != 0) {
        // A warning (a slightly damaged stream) still leaves a whole picture; an error does not.
        if (tjGetErrorCode(tj) != TJERR_WARNING)
            return false;
    }
    *image = target;
    return true;
}
