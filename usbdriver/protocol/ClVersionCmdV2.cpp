/*
 * Reads the version reply into a dotted string: the text of parameters 0 and 1 up to a zero byte,
 * then slot 2 as a number.
 */
#include "ClVersionCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

QDataStream& operator>>(QDataStream& stream, ClVersionCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd);
    if (reply.count() <= 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    cmd.version = QStringLiteral("%1.%2.%3")
                      .arg(ClReplyV2::textUpToNul(reply.paramBytes(0)))
                      .arg(ClReplyV2::textUpToNul(reply.paramBytes(1)))
                      .arg(reply.slot(2));
    setReaderVerdict(stream, true);
    return stream;
}
