#ifndef ABSUSBBACKEND_H
#define ABSUSBBACKEND_H

#include "AbsUsbDevice.h"

#include <QVector>

#include <memory>

// The USB bus as the vendor-USB driver sees it: list attached devices, open one by its ids.
// Implementations: ClLibusbBackend (the real bus) and the simulated bus of the test fixtures.
class AbsUsbBackend
{
public:
    struct DeviceId
    {
        quint16 vendorId = 0;
        quint16 productId = 0;
    };

    virtual ~AbsUsbBackend() = default;

    // Vendor and product ids of every attached device, in bus order.
    virtual UsbStatus listDevices(QVector<DeviceId>* out) = 0;
    // Opens the first attached device with these ids; null when there is none or it cannot be opened.
    virtual std::unique_ptr<AbsUsbDevice> openFirst(quint16 vendorId, quint16 productId, UsbStatus* why) = 0;
};

#endif // ABSUSBBACKEND_H
