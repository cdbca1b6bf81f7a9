#ifndef CLCURRENTMODECMDV2_H
#define CLCURRENTMODECMDV2_H

#include "ClUsbCmdV2.h"

#include <QStringList>

// Current mode request (code 0x4315); its reader lists the six reply parameters as signed decimal numbers.
class ClCurrentModeCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4315;

    ClCurrentModeCmdV2() { code = kCode; }

    QStringList modes;
};

QDataStream& operator>>(QDataStream& stream, ClCurrentModeCmdV2& cmd);

#endif // CLCURRENTMODECMDV2_H
