/*
 * Holds a version 2 command as header fields plus a byte block of 8-byte parameter slots, with
 * three encodings. operator<< writes the header and the whole block. compactForm packs the low 4
 * bytes of each slot into 32 bytes. The reader seeds a 64-byte record with that compact form, lets
 * exchangeReadDescriptor replace it and copies the reply's header and slots back. Slot access goes
 * through paramAt and setParamAt, which skip slots the block does not reach.
 */
#include "ClUsbCmdV2.h"

#include "stReadDescriptor.h"

#include <QtEndian>

#include <atomic>
#include <cstring>

namespace {
constexpr int kSlots = 6;
constexpr int kRecordSize = 64;
constexpr int kCompactSize = 32;

quint32 readLe32(const unsigned char* p)
{
    return qFromLittleEndian<quint32>(p);
}
} // namespace

void ClUsbCmdV2::registerType()
{
    static std::atomic<bool> l_done{false};
    if (!l_done.exchange(true))
        qRegisterMetaType<ClUsbCmdV2>("ClUsbCmdV2");
}

// Six zeroed slots, 48 bytes, matching the default length.
ClUsbCmdV2::ClUsbCmdV2() : param(kSlots * 8, '\0')
{
    registerType();
}

ClUsbCmdV2::ClUsbCmdV2(unsigned short c, QByteArray& p, unsigned int len, unsigned char res, unsigned char t)
    : length(len)
    , type(t)
    , reserved(res)
    , code(c)
    , param(p)
{
}

ClUsbCmdV2::ClUsbCmdV2(const char* data, int count) : length(0), type(0), reserved(0), code(0)
{
    unsigned char header[8] = {};
    if (data && count > 0)
        std::memcpy(header, data, static_cast<size_t>(qMin(count, 8)));
    type = header[0];
    reserved = header[1];
    code = qFromLittleEndian<quint16>(header + 2);
    // Length is taken only when all 8 header bytes arrived; the parameter block stays null.
    length = count >= 8 ? readLe32(header + 4) : 0;
}

ClUsbCmdV2::~ClUsbCmdV2() = default;

unsigned int ClUsbCmdV2::paramAt(int i) const
{
    if (param.size() < 8 * i + 4)
        return 0;
    // Only the low 4 bytes of the 8-byte slot are returned.
    return readLe32(reinterpret_cast<const unsigned char*>(param.constData()) + 8 * i);
}

void ClUsbCmdV2::setParamAt(int i, quint64 value)
{
    // A null or short block ignores the write, so setters do nothing on a command built from raw
    // bytes.
    if (param.isNull() || param.size() < 8 * i + 8)
        return;
    qToLittleEndian<quint64>(value, reinterpret_cast<unsigned char*>(param.data()) + 8 * i);
}

void ClUsbCmdV2::setParam(QByteArray& bytes)
{
    param = bytes;
    length = static_cast<quint32>(bytes.size());
}

QByteArray ClUsbCmdV2::compactForm() const
{
    QByteArray out(kCompactSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    p[0] = type;
    p[1] = reserved;
    qToLittleEndian<quint16>(code, p + 2);
    qToLittleEndian<quint32>(length, p + 4);
    for (int i = 0; i < kSlots; ++i)
        qToLittleEndian<quint32>(paramAt(i), p + 8 + 4 * i);
    return out;
}

QDataStream& operator<<(QDataStream& stream, const ClUsbCmdV2& cmd)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    const QByteArray& block = cmd.paramBytes();
    // The wire length field is the block size, not the length member: 48 for a default command, 56
    // bytes in all.
    QByteArray wire(8 + block.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(wire.data());
    p[0] = cmd.type;
    p[1] = cmd.reserved;
    qToLittleEndian<quint16>(cmd.code, p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(block.size()), p + 4);
    if (!block.isEmpty())
        std::memcpy(p + 8, block.constData(), static_cast<size_t>(block.size()));
    stream.writeRawData(wire.constData(), wire.size());
    return stream;
}

QDataStream& operator>>(QDataStream& stream, ClUsbCmdV2& cmd)
{
    unsigned char record[kRecordSize] = {};
    const QByteArray compact = cmd.compactForm();
    std::memcpy(record, compact.constData(), kCompactSize);
    stReadDescriptor descriptor;
    descriptor.record = record;
    descriptor.size = kRecordSize;
    const qint64 count = exchangeReadDescriptor(stream, descriptor);
    if (count <= 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    cmd.type = record[0];
    cmd.reserved = record[1];
    cmd.code = qFromLittleEndian<quint16>(record + 2);
    // The reply keeps its length at offset 8, unlike offset 4 in the compact form sent.
    cmd.length = readLe32(record + 8);
    const unsigned int values[kSlots] = {readLe32(record + 16), readLe32(record + 24), readLe32(record + 32),
                                         readLe32(record + 40), readLe32(record + 48), readLe32(record + 56)};
    // Each setter writes a full 8-byte slot, clearing its upper half.
    cmd.setParam0(values[0]);
    cmd.setParam1(values[1]);
    cmd.setParam2(values[2]);
    cmd.setParam3(values[3]);
    cmd.setParam4(values[4]);
    cmd.setParam5(values[5]);
    setReaderVerdict(stream, true);
    return stream;
}
