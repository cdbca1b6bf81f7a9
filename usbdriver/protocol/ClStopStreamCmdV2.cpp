/*
 * Builds the stream stop request and reads its reply, keeping only the presenter's count in
 * length.
 */
#include "ClStopStreamCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

ClStopStreamCmdV2::ClStopStreamCmdV2()
{
    code = kCode;
}

ClStopStreamCmdV2::ClStopStreamCmdV2(int)
{
    code = kCode;
}

ClStopStreamCmdV2::ClStopStreamCmdV2(const char* data, int count) : ClUsbCmdV2(data, count) {}

QDataStream& operator>>(QDataStream& stream, ClStopStreamCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd);
    // Unlike the other readers, a count of zero still succeeds; only a negative count fails.
    if (reply.count() < 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    cmd.length = static_cast<quint32>(reply.count());
    setReaderVerdict(stream, true);
    return stream;
}
