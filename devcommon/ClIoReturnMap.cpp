/*
 * Turns libusb results, libusb transfer statuses and errno values into the IOReturn codes the
 * device libraries return. Each switch maps a few known values, and every unlisted failure falls
 * to kIOReturnError.
 */
#include "ClIoReturnMap.h"

#include <cerrno>
#include <libusb.h>

IOReturn ClIoReturnMap::fromLibusb(int result)
{
    switch (result) {
    case LIBUSB_SUCCESS:
        return kIOReturnSuccess;
    case LIBUSB_ERROR_NO_DEVICE:
    // NOT_FOUND is treated like a device that went away, the same as NO_DEVICE.
    case LIBUSB_ERROR_NOT_FOUND:
        return kIOReturnNoDevice;
    case LIBUSB_ERROR_ACCESS:
        return kIOReturnNotPrivileged;
    case LIBUSB_ERROR_BUSY:
        return kIOReturnBusy;
    case LIBUSB_ERROR_TIMEOUT:
        return kIOReturnNotResponding;
    case LIBUSB_ERROR_PIPE:
        return kIOUSBPipeStalled;
    default:
        // Positive results, such as the byte counts libusb transfer calls return, count as
        // success; any unlisted negative code becomes the generic error.
        return result > 0 ? kIOReturnSuccess : kIOReturnError;
    }
}

IOReturn ClIoReturnMap::fromTransferStatus(int status)
{
    switch (status) {
    case LIBUSB_TRANSFER_COMPLETED:
        return kIOReturnSuccess;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return kIOReturnNotResponding;
    case LIBUSB_TRANSFER_CANCELLED:
        return kIOReturnAborted;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return kIOReturnNoDevice;
    case LIBUSB_TRANSFER_STALL:
        return kIOUSBPipeStalled;
    default:
        return kIOReturnError;
    }
}

IOReturn ClIoReturnMap::fromErrno(int error)
{
    // The sign is dropped so an errno and its negated form map alike: EBUSY and -EBUSY both give
    // kIOReturnBusy.
    switch (error < 0 ? -error : error) {
    case 0:
        return kIOReturnSuccess;
    case ENODEV:
    case ENXIO:
    case ENOENT:
        return kIOReturnNoDevice;
    case EACCES:
    case EPERM:
        return kIOReturnNotPrivileged;
    case EBUSY:
        return kIOReturnBusy;
    case ETIMEDOUT:
    // Both time-out values give the same code.
    case ETIME:
        return kIOReturnNotResponding;
    case EPIPE:
        return kIOUSBPipeStalled;
    default:
        return kIOReturnError;
    }
}
