/*
 * Reads the product code reply: a count of zero or less fails the verdict, else payload gets the
 * reply's text bytes.
 */
#include "ClProductCodeCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

QDataStream& operator>>(QDataStream& stream, ClProductCodeCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd);
    if (reply.count() <= 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    cmd.payload = reply.textBytes();
    setReaderVerdict(stream, true);
    return stream;
}
