/*
 * Reads a data reply: a negative count fails the stream, while a zero count means no data and sets
 * length 0. Any other count keeps the length and takes the request's own fields.
 */
#include "ClDataCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

ClDataCmdV2::ClDataCmdV2(quint16 requestCode)
{
    code = requestCode;
}

ClDataCmdV2::ClDataCmdV2(const char* data, int count) : ClUsbCmdV2(data, count) {}

QDataStream& operator>>(QDataStream& stream, ClDataCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd, &cmd.payload);
    if (reply.count() < 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    if (reply.count() == 0)
        cmd.length = 0;
    cmd.takeReplyFields(reply);
    setReaderVerdict(stream, true);
    return stream;
}
