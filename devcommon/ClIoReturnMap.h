#ifndef CLIORETURNMAP_H
#define CLIORETURNMAP_H

#include "TavoIOReturn.h"

// The one place where platform results become IOReturn codes.
class ClIoReturnMap
{
public:
    // A libusb result (LIBUSB_SUCCESS or a negative LIBUSB_ERROR_*).
    static IOReturn fromLibusb(int result);
    // The status of a finished libusb transfer (LIBUSB_TRANSFER_*).
    static IOReturn fromTransferStatus(int status);
    // An errno value (positive or negative); 0 is success.
    static IOReturn fromErrno(int error);
};

#endif // CLIORETURNMAP_H
