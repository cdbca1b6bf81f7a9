#ifndef CLVERSIONCMDV2_H
#define CLVERSIONCMDV2_H

#include "ClUsbCmdV2.h"

#include <QString>

// A firmware version request; its reader builds "A.B.N" from the reply: A and B the texts of reply parameters
// 0 and 1, N reply slot 2 as a number. One class per part of the camera.
class ClVersionCmdV2 : public ClUsbCmdV2
{
public:
    QString version;

protected:
    explicit ClVersionCmdV2(quint16 versionCode) { code = versionCode; }
};

class ClSHVerCmdV2 : public ClVersionCmdV2
{
public:
    static constexpr quint16 kCode = 0x4310;
    ClSHVerCmdV2() : ClVersionCmdV2(kCode) {}
};

class ClLensVerCmdV2 : public ClVersionCmdV2
{
public:
    static constexpr quint16 kCode = 0x4311;
    ClLensVerCmdV2() : ClVersionCmdV2(kCode) {}
};

class ClFPGAVerCmdV2 : public ClVersionCmdV2
{
public:
    static constexpr quint16 kCode = 0x4312;
    ClFPGAVerCmdV2() : ClVersionCmdV2(kCode) {}
};

QDataStream& operator>>(QDataStream& stream, ClVersionCmdV2& cmd);

#endif // CLVERSIONCMDV2_H
