/*
 * Builds the stream start block and reads its reply. The reply reader fills payload, and the
 * stream's verdict is false only when the reply reports a negative count.
 */
#include "ClStartStreamCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

ClStartStreamCmdV2::ClStartStreamCmdV2()
{
    code = kCode;
}

ClStartStreamCmdV2::ClStartStreamCmdV2(int)
{
    code = kCode;
    // The area argument is ignored; only parameter 2 is set.
    setParam2(10);
}

ClStartStreamCmdV2::ClStartStreamCmdV2(const char* data, int count) : ClUsbCmdV2(data, count)
{
}

QDataStream& operator>>(QDataStream& stream, ClStartStreamCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd, &cmd.payload);
    if (reply.count() < 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    if (reply.count() == 0)
        cmd.length = 0;
    cmd.setParam1(reply.param(1));
    setReaderVerdict(stream, true);
    return stream;
}
