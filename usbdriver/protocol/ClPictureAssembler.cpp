/*
 * Puts a picture together from its transfers using two counters. remaining holds announced bytes
 * not yet opened by a segment header, and left holds bytes still due in the open segment. feed()
 * either appends a continuation or parses a new header, and nextReadSize() reads the same
 * counters. So a caller alternates nextReadSize and feed until Complete or FormatError.
 */
#include "ClPictureAssembler.h"

#include <QtEndian>

#include <algorithm>

ClPictureAssembler::ClPictureAssembler(qint64 total, QByteArray into) : remaining(total), bytes(std::move(into))
{
    // A handed-in buffer that already has enough room is used as it is, so a reused buffer keeps
    // its room.
    if (bytes.capacity() < initialRoom(total))
        bytes.reserve(initialRoom(total));
}

int ClPictureAssembler::initialRoom(qint64 total)
{
    constexpr qint64 kReserveLimit = 8 * 1024 * 1024;
    return isAcceptableTotal(total) ? static_cast<int>(std::min(total, kReserveLimit)) : 0;
}

int ClPictureAssembler::nextReadSize() const
{
    if (left > 0)
        return static_cast<int>(std::min<qint64>(left, kMaxTransfer));
    return remaining > 0 ? kMaxTransfer : 0;
}

ClPictureAssembler::Result ClPictureAssembler::feed(const char* data, int count)
{
    if (count <= 0)
        return FormatError;
    if (left > 0) {
        // A continuation of the current segment.
        if (bytes.size() + static_cast<qint64>(count) > kMaxPicture)
            return FormatError;
        bytes.append(data, count);
        left -= count;
        return isComplete() ? Complete : NeedMore;
    }
    // The first transfer of a segment must hold the whole header.
    if (count < kSegmentHeader)
        return FormatError;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const quint16 type = qFromLittleEndian<quint16>(p);
    const qint32 length = qFromLittleEndian<qint32>(p + 4);
    if (length < 1 || type != 2 || length > kMaxPicture)
        return FormatError;
    const int body = count - kSegmentHeader;
    // A transfer bringing more than announced: everything received belongs to the picture.
    if (bytes.size() + static_cast<qint64>(body) > kMaxPicture)
        return FormatError;
    bytes.append(data + kSegmentHeader, body);
    // Example: L = 100000 and a first transfer of 65536 bytes give body 65528 and left 34472, so
    // the next read asks 34472. remaining drops by the full 100000 at once.
    left = length - body;
    remaining -= length;
    return isComplete() ? Complete : NeedMore;
}
