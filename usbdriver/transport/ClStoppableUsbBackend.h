#ifndef CLSTOPPABLEUSBBACKEND_H
#define CLSTOPPABLEUSBBACKEND_H

#include "AbsUsbBackend.h"

#include <atomic>
#include <memory>

// A bus whose devices stop retrying while their owner is stopping: once the flag is set, a transfer on a pipe
// whose previous transfer moved nothing fails at once instead of waiting for the camera again. Transfers that
// move data go on, so an exchange in progress never leaves half a reply in the camera.
class ClStoppableUsbBackend : public AbsUsbBackend
{
public:
    ClStoppableUsbBackend(AbsUsbBackend* inner, std::shared_ptr<std::atomic<bool>> stopping);

    UsbStatus listDevices(QVector<DeviceId>* out) override;
    std::unique_ptr<AbsUsbDevice> openFirst(quint16 vendorId, quint16 productId, UsbStatus* why) override;

private:
    AbsUsbBackend* inner;
    std::shared_ptr<std::atomic<bool>> stopping;
};

#endif // CLSTOPPABLEUSBBACKEND_H
