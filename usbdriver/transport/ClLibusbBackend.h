#ifndef CLLIBUSBBACKEND_H
#define CLLIBUSBBACKEND_H

#include "AbsUsbBackend.h"

// The real USB bus through libusb-1.0, on the process-wide context of ClUsbContext.
class ClLibusbBackend : public AbsUsbBackend
{
public:
    static ClLibusbBackend* instance();

    UsbStatus listDevices(QVector<DeviceId>* out) override;
    std::unique_ptr<AbsUsbDevice> openFirst(quint16 vendorId, quint16 productId, UsbStatus* why) override;
};

#endif // CLLIBUSBBACKEND_H
