#ifndef CLSTOPSTREAMCMDV2_H
#define CLSTOPSTREAMCMDV2_H

#include "ClUsbCmdV2.h"

// Stream stop request (code 0x4A0B); the presenter puts the stream's transfer id in parameter 0.
class ClStopStreamCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4A0B;

    ClStopStreamCmdV2();
    explicit ClStopStreamCmdV2(int area);
    ClStopStreamCmdV2(const char* data, int count);

    QByteArray payload; // left empty by the reader
};

// Reply reader: length becomes the presenter's count (32 for the stop acknowledgement); nothing else is taken.
QDataStream& operator>>(QDataStream& stream, ClStopStreamCmdV2& cmd);

#endif // CLSTOPSTREAMCMDV2_H
