/*
 * Fails the stream on a zero or negative count. On failure name keeps its old value.
 */
#include "ClModelNameCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

QDataStream& operator>>(QDataStream& stream, ClModelNameCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd);
    if (reply.count() <= 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    cmd.name = ClReplyV2::textUpToNul(reply.textBytes());
    setReaderVerdict(stream, true);
    return stream;
}
