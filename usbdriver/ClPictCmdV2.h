#ifndef CLPICTCMDV2_H
#define CLPICTCMDV2_H

#include "ClUsbCmdV2.h"

// Still picture request (code 0x4A08). Built with an int it asks for a picture (parameter 0 = 100; the int, an
// area id, is not sent); its reader brings the picture bytes in payload.
class ClPictCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4A08;

    ClPictCmdV2();
    explicit ClPictCmdV2(int area);
    ClPictCmdV2(const char* data, int count);

    QByteArray payload;
};

// Reply reader: a count of 0 makes length 0 (no picture); otherwise code and parameter 2 come from the reply.
QDataStream& operator>>(QDataStream& stream, ClPictCmdV2& cmd);

#endif // CLPICTCMDV2_H
