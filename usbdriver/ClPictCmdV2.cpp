/*
 * Builds still picture requests and reads their replies, with the picture bytes going to payload.
 */
#include "ClPictCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

ClPictCmdV2::ClPictCmdV2()
{
    code = kCode;
}

ClPictCmdV2::ClPictCmdV2(int)
{
    code = kCode;
    setParam0(100);
}

ClPictCmdV2::ClPictCmdV2(const char* data, int count) : ClUsbCmdV2(data, count)
{
}

QDataStream& operator>>(QDataStream& stream, ClPictCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd, &cmd.payload);
    // A negative count marks the stream as failed; a zero count clears length, which callers read
    // as no picture.
    if (reply.count() < 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    if (reply.count() == 0)
        cmd.length = 0;
    cmd.code = reply.code();
    cmd.setParam2(reply.param(2));
    setReaderVerdict(stream, true);
    return stream;
}
