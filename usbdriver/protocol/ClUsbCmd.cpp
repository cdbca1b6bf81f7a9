/*
 * Encodes and decodes the 32-byte version 1 command block and runs its reply exchanges. toBlock
 * and parse mirror each other over fixed little-endian offsets, and operator<< writes the block
 * raw. Each reader calls exchange, which seeds a record with the command's block, lets
 * exchangeReadDescriptor replace it and clamps the reported size. The reader then parses the
 * record or pulls text from it and sets the stream verdict. Constructors register the type and its
 * stream operators with Qt once.
 */
#include "ClUsbCmd.h"

#include "stReadDescriptor.h"

#include <QtEndian>

#include <atomic>
#include <cstring>

void ClUsbCmd::registerType()
{
    static std::atomic<bool> l_done{false};
    // exchange(true) lets exactly one caller, even across threads, see false and register; later
    // constructions skip the work.
    if (!l_done.exchange(true)) {
        qRegisterMetaType<ClUsbCmd>("ClUsbCmd");
        qRegisterMetaTypeStreamOperators<ClUsbCmd>("ClUsbCmd");
    }
}

ClUsbCmd::ClUsbCmd()
{
    registerType();
}

ClUsbCmd::ClUsbCmd(unsigned short c, unsigned int p0) : code(c), param0(p0)
{
    registerType();
}

ClUsbCmd::ClUsbCmd(const char* data, int count) : length(0)
{
    registerType();
    // A null pointer is parsed as zero bytes, giving an all-zero block.
    parse(reinterpret_cast<const unsigned char*>(data), data ? count : 0);
}

ClUsbCmd::ClUsbCmd(unsigned short c, unsigned int p0, unsigned int p1, unsigned int p2, unsigned int p3,
                   unsigned int p4, unsigned short res, unsigned short t, unsigned int len)
    : type(t)
    , reserved(res)
    , length(len)
    , code(c)
    , param0(p0)
    , param1(p1)
    , param2(p2)
    , param3(p3)
    , param4(p4)
{
    registerType();
}

ClUsbCmd::~ClUsbCmd() = default;

void ClUsbCmd::parse(const unsigned char* data, int count)
{
    // Zero-filled copy: with count 10, bytes 10 to 31 read as 0, so code is taken from the data
    // and param0 to param4 come out 0.
    unsigned char b[kBlockSize] = {};
    if (data && count > 0)
        std::memcpy(b, data, static_cast<size_t>(qMin(count, kBlockSize)));
    type = qFromLittleEndian<quint16>(b);
    reserved = qFromLittleEndian<quint16>(b + 2);
    length = qFromLittleEndian<quint32>(b + 4);
    code = qFromLittleEndian<quint16>(b + 8);
    param0 = qFromLittleEndian<quint32>(b + 12);
    param1 = qFromLittleEndian<quint32>(b + 16);
    param2 = qFromLittleEndian<quint32>(b + 20);
    param3 = qFromLittleEndian<quint32>(b + 24);
    param4 = qFromLittleEndian<quint32>(b + 28);
}

void ClUsbCmd::toBlock(unsigned char* b) const
{
    std::memset(b, 0, kBlockSize);
    qToLittleEndian<quint16>(type, b);
    qToLittleEndian<quint16>(reserved, b + 2);
    qToLittleEndian<quint32>(length, b + 4);
    qToLittleEndian<quint16>(code, b + 8);
    qToLittleEndian<quint32>(param0, b + 12);
    qToLittleEndian<quint32>(param1, b + 16);
    qToLittleEndian<quint32>(param2, b + 20);
    qToLittleEndian<quint32>(param3, b + 24);
    qToLittleEndian<quint32>(param4, b + 28);
}

QByteArray ClUsbCmd::toBlock() const
{
    QByteArray out(kBlockSize, '\0');
    toBlock(reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

bool ClUsbCmd::readText(QDataStream& stream, const ClUsbCmd& image, QString* text)
{
    unsigned char record[kBlockSize];
    quint32 size = 0;
    const qint64 count = exchange(stream, image, record, &size, nullptr);
    if (count <= 0) {
        setReaderVerdict(stream, false);
        return false;
    }
    unsigned char reply[kBlockSize];
    // Parsing through a command zeroes any bytes beyond size, so none of the request's own bytes
    // end up in the text.
    ClUsbCmd(reinterpret_cast<const char*>(record), static_cast<int>(size)).toBlock(reply);
    // The 20 bytes from offset 12 are param0 to param4; strnlen stops at 20, so no terminating
    // zero byte is needed.
    const char* bytes = reinterpret_cast<const char*>(reply + 12);
    *text = QString::fromUtf8(bytes, static_cast<int>(strnlen(bytes, 20)));
    setReaderVerdict(stream, true);
    return true;
}

qint64 ClUsbCmd::exchange(QDataStream& stream, const ClUsbCmd& image, unsigned char* record, quint32* size,
                          QByteArray* payload)
{
    image.toBlock(record);
    stReadDescriptor descriptor;
    descriptor.record = record;
    descriptor.size = kBlockSize;
    descriptor.payload = payload;
    // Whatever size the presenter reports is clamped to 32 afterwards, so callers never parse past
    // the record.
    const qint64 count = exchangeReadDescriptor(stream, descriptor);
    *size = qMin<quint32>(descriptor.size, kBlockSize);
    return count;
}

QDataStream& operator<<(QDataStream& stream, const ClUsbCmd& cmd)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    unsigned char block[ClUsbCmd::kBlockSize];
    cmd.toBlock(block);
    stream.writeRawData(reinterpret_cast<const char*>(block), ClUsbCmd::kBlockSize);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, ClUsbCmd& cmd)
{
    unsigned char record[ClUsbCmd::kBlockSize];
    quint32 size = 0;
    const qint64 count = ClUsbCmd::exchange(stream, cmd, record, &size, nullptr);
    // A count of zero or less fails the verdict and leaves cmd unchanged.
    if (count <= 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    cmd.parse(record, static_cast<int>(size));
    setReaderVerdict(stream, true);
    return stream;
}
