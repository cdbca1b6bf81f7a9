/*
 * Builds the picture request with the area in param0. Its reader sends it and copies the reply
 * record's code and parameters back into the command. The picture data goes to payload and the
 * exchanged byte count to length. A negative count fails the stream and leaves those fields as
 * they were.
 */
#include "ClPictCmd.h"

#include "stReadDescriptor.h"

ClPictCmd::ClPictCmd(int area) : ClUsbCmd(kCode, static_cast<unsigned int>(area)) {}

ClPictCmd::ClPictCmd(const char* data, int count) : ClUsbCmd(data, count) {}

QDataStream& operator>>(QDataStream& stream, ClPictCmd& cmd)
{
    unsigned char record[ClUsbCmd::kBlockSize];
    quint32 size = 0;
    const qint64 count = ClUsbCmd::exchange(stream, cmd, record, &size, &cmd.payload);
    if (count < 0) {
        setReaderVerdict(stream, false);
        return stream;
    }
    // The record is parsed with the same raw-bytes constructor the class exposes.
    const ClUsbCmd reply(reinterpret_cast<const char*>(record), ClUsbCmd::kBlockSize);
    cmd.code = reply.code;
    cmd.param0 = reply.param0;
    cmd.param1 = reply.param1;
    cmd.param2 = reply.param2;
    cmd.param3 = reply.param3;
    cmd.param4 = reply.param4;
    cmd.length = static_cast<quint32>(count);
    setReaderVerdict(stream, true);
    return stream;
}
