#ifndef CLJPEGHEADER_H
#define CLJPEGHEADER_H

#include <QByteArray>
#include <QSize>

// The fixed JPEG header that goes in front of a headerless picture: SOI, two quantisation tables, the four
// typical Huffman tables and a baseline frame header (SOF0) for 1024 by 768, three components, 2x1 / 1x1 / 1x1.
constexpr int kJpegHeaderSize = 575;
extern const unsigned char gpucJPEGHEAD_HED[kJpegHeaderSize];

// Frame-size handling of JPEG data.
class ClJpegHeader
{
public:
    // Offset of the SOF0 marker's C0 byte when the data is a JPEG whose marker segments lead to a baseline
    // frame header lying wholly inside the data; -1 otherwise. The walk stops at the scan (SOS) or the end
    // marker, so a C0 inside an embedded thumbnail is never taken.
    static int findSof0(const QByteArray& data);

    // The size in the frame header; false (size untouched) when there is none.
    static bool readSize(const QByteArray& data, QSize& size);
    // Writes the size into the frame header; false (data untouched) when there is none or when a side is
    // 0 or above 65535.
    static bool writeSize(QByteArray& data, const QSize& size);

    // A side that a frame header can carry: 1 to 65535.
    static bool isWritableSize(qint64 width, qint64 height);

    // The header followed by the data.
    static QByteArray withHeader(const QByteArray& data);
    // The same written over *jpeg, whose room is reused.
    static void withHeader(const QByteArray& data, QByteArray* jpeg);
};

#endif // CLJPEGHEADER_H
