#ifndef CLPRODUCTCODECMDV2_H
#define CLPRODUCTCODECMDV2_H

#include "ClUsbCmdV2.h"

// Product code request (code 0x4314); its reader keeps the 24 reply text bytes, zero bytes included.
class ClProductCodeCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4314;

    ClProductCodeCmdV2() { code = kCode; }

    QByteArray payload;
};

QDataStream& operator>>(QDataStream& stream, ClProductCodeCmdV2& cmd);

#endif // CLPRODUCTCODECMDV2_H
