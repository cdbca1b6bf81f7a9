#ifndef CLMODELNAMECMD_H
#define CLMODELNAMECMD_H

#include "ClUsbCmd.h"

#include <QString>

// Model name request (code 0x8B10); its reader takes the text from the reply's parameter bytes.
class ClModelNameCmd : public ClUsbCmd
{
public:
    static constexpr quint16 kCode = 0x8B10;

    ClModelNameCmd();

    QString name;
};

QDataStream& operator>>(QDataStream& stream, ClModelNameCmd& cmd);

#endif // CLMODELNAMECMD_H
