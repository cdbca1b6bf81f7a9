#ifndef CLJPEGDECODER_H
#define CLJPEGDECODER_H

#include <QByteArray>
#include <QImage>

// Decodes camera JPEGs to 32-bit pictures (QImage::Format_RGB32) with libjpeg-turbo, straight into the
// picture's own buffer, which is reused when nobody else holds it. Pictures that TurboJPEG cannot take
// (CMYK, for one) go through Qt's JPEG reader. One decoder per thread.
class ClJpegDecoder
{
public:
    ClJpegDecoder();
    ~ClJpegDecoder();

    ClJpegDecoder(const ClJpegDecoder&) = delete;
    ClJpegDecoder& operator=(const ClJpegDecoder&) = delete;

    // Decodes jpeg into *image; false when it is no picture. *image is unchanged when the header is unreadable,
    // and may be null after a picture that fails half-way.
    bool decode(const QByteArray& jpeg, QImage* image);
    // The size of the picture TurboJPEG decodes from jpeg; false when it takes no such picture.
    bool pictureSize(const QByteArray& jpeg, QSize* size);

private:
    bool decodeTurbo(const QByteArray& jpeg, QImage* image);

    void* handle = nullptr;
};

#endif // CLJPEGDECODER_H
