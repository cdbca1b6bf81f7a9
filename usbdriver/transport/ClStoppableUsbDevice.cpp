/*
 * Implements the one guarded call of the stoppable device, a bulk transfer that is refused while
 * stopping if its pipe last moved nothing.
 */
#include "ClStoppableUsbDevice.h"

ClStoppableUsbDevice::ClStoppableUsbDevice(std::unique_ptr<AbsUsbDevice> device,
                                           std::shared_ptr<std::atomic<bool>> flag)
    : inner(std::move(device))
    , stopping(std::move(flag))
{
}

UsbStatus ClStoppableUsbDevice::bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                                             unsigned int timeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The lock is released before the real transfer, so a long timeout on one pipe never holds
        // up another.
        if (stopping->load() && idlePipes.contains(endpoint)) {
            if (transferred)
                *transferred = 0;
            return UsbStatus::Error;
        }
    }
    int moved = 0;
    const UsbStatus status = inner->bulkTransfer(endpoint, data, length, &moved, timeoutMs);
    if (transferred)
        *transferred = moved;
    std::lock_guard<std::mutex> lock(mutex);
    // A failure or a zero-length success marks the pipe idle; only a transfer that moved bytes
    // clears it.
    if (status == UsbStatus::Ok && moved > 0)
        idlePipes.remove(endpoint);
    else
        idlePipes.insert(endpoint);
    return status;
}
