/*
 * Wraps another bus so that every device it opens shares one stopping flag; listing passes
 * straight through, and only opening adds the wrapper.
 */
#include "ClStoppableUsbBackend.h"

#include "ClStoppableUsbDevice.h"

ClStoppableUsbBackend::ClStoppableUsbBackend(AbsUsbBackend* innerBackend, std::shared_ptr<std::atomic<bool>> flag)
    : inner(innerBackend)
    , stopping(std::move(flag))
{
}

UsbStatus ClStoppableUsbBackend::listDevices(QVector<DeviceId>* out)
{
    return inner->listDevices(out);
}

std::unique_ptr<AbsUsbDevice> ClStoppableUsbBackend::openFirst(quint16 vendorId, quint16 productId, UsbStatus* why)
{
    std::unique_ptr<AbsUsbDevice> device = inner->openFirst(vendorId, productId, why);
    if (!device)
        return nullptr;
    // Each device opened here gets the same shared flag, so setting it once affects all of them.
    return std::make_unique<ClStoppableUsbDevice>(std::move(device), stopping);
}
