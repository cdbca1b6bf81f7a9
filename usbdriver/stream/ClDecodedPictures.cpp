#include "ClDecodedPictures.h"

#include "ClJpegDecoder.h"

bool ClDecodedPictures::decodeNext(ClJpegDecoder& decoder, const QByteArray& jpeg)
{
    // A picture TurboJPEG does not take goes through Qt's reader into a picture of its own.
    QImage own;
    QSize size;
    QImage* target = decoder.pictureSize(jpeg, &size) ? m_kept.take(size, QImage::Format_RGB32) : nullptr;
    if (!target)
        target = &own;
    if (!decoder.decode(jpeg, target))
        return false;
    m_current = *target;
    return true;
}

void ClDecodedPictures::clear()
{
    m_current = QImage();
    m_kept.clear();
}
