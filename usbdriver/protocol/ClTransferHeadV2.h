#ifndef CLTRANSFERHEADV2_H
#define CLTRANSFERHEADV2_H

#include "ClPictureAssembler.h"

#include <QtGlobal>

// The head of a version 2 bulk transfer on the picture IN pipe: a still picture chunk or a stream transfer.
// Little-endian: type at 0 (bit 0x04: last chunk), a u16 at 2 that must be 0, the length count L at 8, reply
// parameter 0 (transfer id) at 16, reply parameter 1 at 24. A chunk is L + 16 bytes with its picture bytes
// from offset 24; a stream frame is L + 16 bytes with its data from offset 32; a stream transfer of exactly 32
// bytes is a command reply. Every length is checked before use.
class ClTransferHeadV2
{
public:
    static constexpr int kChunkHead = 24;
    static constexpr int kStreamHead = 32;
    static constexpr int kCommandReply = 32;
    // No picture or frame is larger than a version 1 picture may be; a larger one is a broken camera.
    static constexpr qint64 kMaxData = ClPictureAssembler::kMaxPicture;

    // A chunk whose first read asked for `asked` bytes and brought `got`: sound when the head is whole, the
    // u16 at 2 is 0, L is at least 8 and the chunk (L + 16 bytes) fits in what was asked.
    static bool parseChunk(const char* data, int got, int asked, ClTransferHeadV2* head);
    // A stream transfer whose first read brought `got` bytes: a command reply when got is 32 (L at least 1),
    // else a frame with L at least 16 and data of at most kMaxData bytes.
    static bool parseStream(const char* data, int got, ClTransferHeadV2* head);

    quint8 type = 0;
    qint64 length = 0; // L
    quint32 transferId = 0;
    quint32 param1 = 0;
    bool commandReply = false;

    bool isLast() const { return (type & 0x04) != 0; }
    // Bytes the whole transfer is long, head included.
    qint64 transferSize() const { return length + 16; }
    int dataOffset() const { return commandReply ? kCommandReply : (isStream ? kStreamHead : kChunkHead); }
    qint64 dataSize() const { return commandReply ? 0 : transferSize() - dataOffset(); }

private:
    bool parseCommon(const char* data, int got, int headSize);

    bool isStream = false;
};

#endif // CLTRANSFERHEADV2_H
