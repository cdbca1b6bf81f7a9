#ifndef CLMODELVERCMD_H
#define CLMODELVERCMD_H

#include "ClUsbCmd.h"

#include <QString>

// Version request (code 0x8B11) for a part: 0 camera head, 1 camera main, 2 camera engine.
class ClModelVerCmd : public ClUsbCmd
{
public:
    static constexpr quint16 kCode = 0x8B11;

    ClModelVerCmd();
    explicit ClModelVerCmd(int part);

    QString version;
};

QDataStream& operator>>(QDataStream& stream, ClModelVerCmd& cmd);

#endif // CLMODELVERCMD_H
