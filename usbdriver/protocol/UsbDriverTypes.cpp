/*
 * Registers the picture-area enum once and returns the same id on every later call.
 */
#include "UsbDriverTypes.h"

int registerKindRectId()
{
    static const int l_id = qRegisterMetaType<eKINDRECTID>("eKINDRECTID");
    return l_id;
}
