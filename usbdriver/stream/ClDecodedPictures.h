#ifndef CLDECODEDPICTURES_H
#define CLDECODEDPICTURES_H

#include <QByteArray>
#include <QImage>

class ClJpegDecoder;

// The pictures a decoding consumer hands on, kept from picture to picture: the current one and the two before
// it. Each new picture is decoded into a kept one that nobody else holds any more, so that receivers may still
// hold the two last pictures (a screen one picture late, a queued signal not yet delivered) without a fresh
// buffer; a picture somebody holds is never written. One thread at a time.
class ClDecodedPictures
{
public:
    static constexpr int kKept = 3;

    // Decodes the JPEG into a kept picture nobody else holds, else into a new one, and makes it the current
    // picture. False when it is no picture: the current picture stays.
    bool decodeNext(ClJpegDecoder& decoder, const QByteArray& jpeg);
    // The picture decoded last; null before the first and after clear().
    const QImage& current() const { return kept[0]; }
    // Lets every kept picture go.
    void clear();

private:
    // The slot to decode into: one whose picture nobody else holds, else an empty one, else the oldest.
    int freeSlot() const;

    QImage kept[kKept]; // newest first
};

#endif // CLDECODEDPICTURES_H
