#ifndef CLPICTUREASSEMBLER_H
#define CLPICTUREASSEMBLER_H

#include <QByteArray>

// Puts a picture together from the transfers that follow a picture reply. The picture comes in segments,
// each opened by an 8-byte little-endian header in the segment's first transfer: type (2 bytes, must be 2),
// 2 bytes not examined, length L (4 bytes, signed, at least 1) of the picture bytes after the header.
// The caller reads nextReadSize() bytes at a time and feeds each transfer.
class ClPictureAssembler
{
public:
    static constexpr int kMaxTransfer = 65536;
    static constexpr int kSegmentHeader = 8;
    // No camera sends a picture this large; a bigger total or segment is a broken camera.
    static constexpr qint64 kMaxPicture = 64 * 1024 * 1024;

    enum Result { NeedMore = 0, Complete = 1, FormatError = -255 };

    // total: the picture byte count of the reply (must be 1 to kMaxPicture, see isAcceptableTotal).
    // into: an empty buffer whose room the picture is put together in (see ClPictureBuffers).
    explicit ClPictureAssembler(qint64 total, QByteArray into = QByteArray());

    // The room to reserve up front for a picture of total bytes: the total is the camera's word, so no more
    // than an ordinary picture; a bigger one grows as its bytes really arrive.
    static int initialRoom(qint64 total);

    static bool isAcceptableTotal(qint64 total) { return total >= 1 && total <= kMaxPicture; }

    // How many bytes to ask for in the next transfer; 0 when the picture is complete.
    int nextReadSize() const;
    // Takes one transfer of count bytes (count >= 1).
    Result feed(const char* data, int count);

    bool isComplete() const { return remaining <= 0 && left <= 0; }
    const QByteArray& picture() const { return bytes; }
    QByteArray takePicture() { return std::move(bytes); }

private:
    qint64 remaining; // picture bytes of the announced total not yet covered by a segment header
    qint64 left = 0;  // bytes still due in the current segment after its first transfer
    QByteArray bytes;
};

#endif // CLPICTUREASSEMBLER_H
