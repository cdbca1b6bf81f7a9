#ifndef CLPICTCMD_H
#define CLPICTCMD_H

#include "ClUsbCmd.h"

// Picture request (code 0x808E) for an area; its reader brings the picture bytes in payload.
class ClPictCmd : public ClUsbCmd
{
public:
    static constexpr quint16 kCode = 0x808E;

    explicit ClPictCmd(int area = 0);
    ClPictCmd(const char* data, int count);

    QByteArray payload;
};

// Reply reader: length becomes the picture's byte count (0: no picture).
QDataStream& operator>>(QDataStream& stream, ClPictCmd& cmd);

#endif // CLPICTCMD_H
