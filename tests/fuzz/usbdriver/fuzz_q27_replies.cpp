// The version 2 reply readers on any reply bytes and count, and the chunk and stream head checks on any bytes.
#include "ClCurrentModeCmdV2.h"
#include "ClModelNameCmdV2.h"
#include "ClPictCmdV2.h"
#include "ClProductCodeCmdV2.h"
#include "ClStartStreamCmdV2.h"
#include "ClStopStreamCmdV2.h"
#include "ClTransferHeadV2.h"
#include "ClUpFwFileCmdV2.h"
#include "ClVersionCmdV2.h"
#include "stReadDescriptor.h"

#include <QIODevice>

#include <cstdint>
#include <cstring>

namespace {
// Plays a presenter whose reply is the fuzz input.
class FuzzReplyDevice : public QIODevice
{
public:
    // Opened at once, unbuffered, so the QDataStream can use it immediately and each read goes
    // straight to readData.
    FuzzReplyDevice(const uint8_t* data, size_t size) : bytes(data), length(size)
    {
        open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }

protected:
    qint64 writeData(const char*, qint64 n) override { return n; }
    // Treats the caller's buffer as a stReadDescriptor rather than raw bytes. Byte 0, read as a
    // signed count and multiplied by 3, is the return value: 0x05 gives 15 and 0xFF gives -3. The
    // bytes after it fill record up to d->size. payload gets the first 64 bytes at most, byte 0
    // included.
    qint64 readData(char* data, qint64) override
    {
        auto* d = reinterpret_cast<stReadDescriptor*>(data);
        const qint64 count = length > 0 ? static_cast<qint8>(bytes[0]) * 3 : 0;
        const size_t n = std::min<size_t>(length > 0 ? length - 1 : 0, d->size);
        if (n > 0)
            std::memcpy(d->record, bytes + 1, n);
        if (d->payload)
            *d->payload =
                QByteArray(reinterpret_cast<const char*>(bytes), static_cast<int>(std::min<size_t>(length, 64)));
        return count;
    }

private:
    const uint8_t* bytes;
    size_t length;
};

// Reads one command of type T, then resets the stream status so that a failed read does not stop
// the reads that follow on the same stream.
template <class T>
void readInto(QDataStream& stream)
{
    T cmd;
    stream >> cmd;
    stream.resetStatus();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReplyDevice device(data, size);
    QDataStream stream(&device);
    readInto<ClUsbCmdV2>(stream);
    readInto<ClPictCmdV2>(stream);
    readInto<ClStartStreamCmdV2>(stream);
    readInto<ClStopStreamCmdV2>(stream);
    readInto<ClModelNameCmdV2>(stream);
    readInto<ClSHVerCmdV2>(stream);
    readInto<ClProductCodeCmdV2>(stream);
    readInto<ClCurrentModeCmdV2>(stream);
    readInto<ClUpFwFileCmdV2>(stream);

    const auto* chars = reinterpret_cast<const char*>(data);
    // The input is capped at 0x40000 bytes and passed as both the received and the expected size
    // of the chunk.
    const int got = static_cast<int>(std::min<size_t>(size, 0x40000));
    ClTransferHeadV2 head;
    // A chunk that parses must not claim more bytes than it was given.
    if (ClTransferHeadV2::parseChunk(chars, got, got, &head) && head.transferSize() > got)
        __builtin_trap();
    // A stream head that parses must report a data size that is not negative.
    if (ClTransferHeadV2::parseStream(chars, got, &head) && head.dataSize() < 0)
        __builtin_trap();
    return 0;
}
