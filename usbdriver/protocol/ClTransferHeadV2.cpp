/*
 * Parses a transfer head in two steps. parseCommon fills a scratch object with the shared fields.
 * parseChunk or parseStream then apply their own length limits, and only then copy into *head, so
 * a rejected head leaves *head untouched.
 */
#include "ClTransferHeadV2.h"

#include <QtEndian>

bool ClTransferHeadV2::parseCommon(const char* data, int got, int headSize)
{
    if (!data || got < headSize)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data);
    type = p[0];
    if (qFromLittleEndian<quint16>(p + 2) != 0)
        return false;
    length = qFromLittleEndian<quint32>(p + 8);
    transferId = qFromLittleEndian<quint32>(p + 16);
    // The 24-byte chunk head ends before offset 24, so param1 is read only for the 32-byte stream
    // head.
    param1 = headSize >= 28 ? qFromLittleEndian<quint32>(p + 24) : 0;
    return true;
}

bool ClTransferHeadV2::parseChunk(const char* data, int got, int asked, ClTransferHeadV2* head)
{
    ClTransferHeadV2 h;
    if (!h.parseCommon(data, got, kChunkHead))
        return false;
    if (h.length < 8 || h.transferSize() > asked)
        return false;
    *head = h;
    return true;
}

bool ClTransferHeadV2::parseStream(const char* data, int got, ClTransferHeadV2* head)
{
    ClTransferHeadV2 h;
    h.isStream = true;
    if (!h.parseCommon(data, got, kStreamHead))
        return false;
    h.commandReply = got == kCommandReply;
    const qint64 minimum = h.commandReply ? 1 : 16;
    if (h.length < minimum || h.length - 16 > kMaxData)
        return false;
    *head = h;
    return true;
}
