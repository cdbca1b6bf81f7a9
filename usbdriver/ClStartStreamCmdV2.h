#ifndef CLSTARTSTREAMCMDV2_H
#define CLSTARTSTREAMCMDV2_H

#include "ClUsbCmdV2.h"

// Stream start request (code 0x4A0A, parameter 2 = 10; the int, an area id, is not sent), and the block stream
// frames are read into: its reader brings the frame data in payload.
class ClStartStreamCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4A0A;

    ClStartStreamCmdV2();
    explicit ClStartStreamCmdV2(int area);
    ClStartStreamCmdV2(const char* data, int count);

    QByteArray payload;
};

// Reply reader: a count of 0 makes length 0; otherwise parameter 1 comes from the reply.
QDataStream& operator>>(QDataStream& stream, ClStartStreamCmdV2& cmd);

#endif // CLSTARTSTREAMCMDV2_H
