/*
 * Encodes a picture as JPEG bytes in memory, empty when the picture is null or saving fails.
 */
#include "JpegEncode.h"

#include <QBuffer>

QByteArray encodeJpeg(const QImage& picture, int iQuality)
{
    QByteArray out;
    if (picture.isNull())
        return out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "jpg", iQuality))
        out.clear();
    return out;
}
