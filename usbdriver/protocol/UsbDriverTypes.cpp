#include "UsbDriverTypes.h"

int registerKindRectId()
{
    static const int id = qRegisterMetaType<eKINDRECTID>("eKINDRECTID");
    return id;
}
