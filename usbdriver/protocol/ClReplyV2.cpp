/*
 * Holds one reply record. The constructor seeds the 64-byte record with the command's compact form
 * and hands it to exchangeReadDescriptor, which fills it in place. The accessors then decode
 * little-endian fields at fixed offsets.
 */
#include "ClReplyV2.h"

#include "ClUsbCmdV2.h"
#include "stReadDescriptor.h"

#include <QtEndian>

#include <cstring>

ClReplyV2::ClReplyV2(QDataStream& stream, const ClUsbCmdV2& image, QByteArray* payload)
{
    const QByteArray compact = image.compactForm();
    // The compact form is 32 bytes, so the upper half of the record stays zero unless the reply
    // fills it.
    std::memcpy(record, compact.constData(), static_cast<size_t>(qMin(compact.size(), kRecordSize)));
    stReadDescriptor descriptor;
    descriptor.record = record;
    descriptor.size = kRecordSize;
    descriptor.payload = payload;
    replyCount = exchangeReadDescriptor(stream, descriptor);
}

quint16 ClReplyV2::code() const
{
    return qFromLittleEndian<quint16>(record + 2);
}

quint32 ClReplyV2::param(int i) const
{
    // Example: parameter 2 is read at offset 16 + 16 = 32; any index outside 0 to 5 gives 0.
    return (i >= 0 && i < 6) ? qFromLittleEndian<quint32>(record + 16 + 8 * i) : 0;
}

quint64 ClReplyV2::slot(int i) const
{
    return (i >= 0 && i < 6) ? qFromLittleEndian<quint64>(record + 16 + 8 * i) : 0;
}

QByteArray ClReplyV2::paramBytes(int i) const
{
    if (i < 0 || i >= 6)
        return {};
    return QByteArray(reinterpret_cast<const char*>(record + 16 + 8 * i), 4);
}

QByteArray ClReplyV2::textBytes() const
{
    QByteArray text;
    for (int i = 0; i < 6; ++i)
        text += paramBytes(i);
    return text;
}

QString ClReplyV2::textUpToNul(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}
