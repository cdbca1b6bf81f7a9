/*
 * Reads the current-mode reply, failing the stream when the count is zero or less. Otherwise it
 * lists six parameters, each as a signed 32-bit decimal, so 0xFFFFFFFF gives "-1".
 */
#include "ClCurrentModeCmdV2.h"

#include "ClReplyV2.h"
#include "stReadDescriptor.h"

QDataStream& operator>>(QDataStream& stream, ClCurrentModeCmdV2& cmd)
{
    const ClReplyV2 reply(stream, cmd);
    if (reply.count() <= 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    QStringList modes;
    for (int i = 0; i < 6; ++i)
        modes << QStringLiteral("%1").arg(static_cast<qint32>(reply.param(i)));
    cmd.modes = modes;
    setReaderVerdict(stream, true);
    return stream;
}
