#include "UsbStreamTypes.h"

int registerKindStream()
{
    static const int id = qRegisterMetaType<eKINDSTREAM>("eKINDSTREAM");
    return id;
}
