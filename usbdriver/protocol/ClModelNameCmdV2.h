#ifndef CLMODELNAMECMDV2_H
#define CLMODELNAMECMDV2_H

#include "ClUsbCmdV2.h"

#include <QString>

// Model name request (code 0x4313); its reader takes the name from the reply text bytes.
class ClModelNameCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = 0x4313;

    ClModelNameCmdV2() { code = kCode; }

    QString name;
};

// Reply reader: name = the reply text bytes up to the first zero byte, as UTF-8.
QDataStream& operator>>(QDataStream& stream, ClModelNameCmdV2& cmd);

#endif // CLMODELNAMECMDV2_H
