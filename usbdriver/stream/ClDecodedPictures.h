#ifndef CLDECODEDPICTURES_H
#define CLDECODEDPICTURES_H

#include "ClKeptPictures.h"

#include <QByteArray>
#include <QImage>

class ClJpegDecoder;

// The pictures a decoding consumer hands on: the current one, and kept pictures to decode the next ones into.
// A new picture is decoded into a kept one that nobody else holds any more, so that receivers may still hold
// the last pictures (a screen one picture late, a queued signal not yet delivered) without a fresh buffer; a
// picture somebody holds is never written. One thread at a time.
class ClDecodedPictures
{
public:
    // Decodes the JPEG into a kept picture nobody else holds, else into a new one, and makes it the current
    // picture. False when it is no picture: the current picture stays.
    bool decodeNext(ClJpegDecoder& decoder, const QByteArray& jpeg);
    // The picture decoded last; null before the first and after clear().
    const QImage& current() const { return m_current; }
    // Lets every picture go.
    void clear();

private:
    ClKeptPictures m_kept;
    QImage m_current;
};

#endif // CLDECODEDPICTURES_H
