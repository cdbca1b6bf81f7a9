#ifndef CLUPFWFILECMDV2_H
#define CLUPFWFILECMDV2_H

#include "ClUsbCmdV2.h"

// Firmware upload request (code 0x4C05): the announcement, every data chunk and the progress poll. Its reader
// takes the header and parameters as the base reader does, then the progress: total and done from reply
// parameter 1 (high and low 16 bits), state from reply parameter 2.
class ClUpFwFileCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4C05;

    ClUpFwFileCmdV2() { code = kCode; }

    quint16 total = 0;
    quint16 done = 0;
    quint32 state = 0;
};

QDataStream& operator>>(QDataStream& stream, ClUpFwFileCmdV2& cmd);

#endif // CLUPFWFILECMDV2_H
