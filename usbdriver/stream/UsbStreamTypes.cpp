/*
 * Registers eKINDSTREAM with Qt's metatype system once.
 */
#include "UsbStreamTypes.h"

int registerKindStream()
{
    // A function-local static, so registration runs only on the first call.
    static const int l_id = qRegisterMetaType<eKINDSTREAM>("eKINDSTREAM");
    return l_id;
}
