/*
 * Reads the firmware upload reply through the base reader, then splits parameter 1: 0x00640032
 * gives total 100 and done 50.
 */
#include "ClUpFwFileCmdV2.h"

QDataStream& operator>>(QDataStream& stream, ClUpFwFileCmdV2& cmd)
{
    stream >> static_cast<ClUsbCmdV2&>(cmd);
    if (stream.status() != QDataStream::Ok)
        return stream;
    const quint32 progress = cmd.getParam1();
    cmd.total = static_cast<quint16>(progress >> 16);
    cmd.done = static_cast<quint16>(progress & 0xFFFF);
    cmd.state = cmd.getParam2();
    return stream;
}
