#ifndef CLLIBUSBDEVICE_H
#define CLLIBUSBDEVICE_H

#include "AbsUsbDevice.h"

struct libusb_device_handle;

// One camera opened through libusb. Destroying it closes the handle.
class ClLibusbDevice : public AbsUsbDevice
{
public:
    explicit ClLibusbDevice(libusb_device_handle* handle);
    ~ClLibusbDevice() override;

    // libusb's status translated into the driver's own.
    static UsbStatus status(int libusbResult);
    // What a log line adds to a failure of this kind so that the user knows what to do; empty for the rest.
    static const char* advice(UsbStatus why);

    int activeConfiguration() override;
    int firstConfigurationValue() override;
    UsbStatus setConfiguration(int value) override;
    UsbStatus claimInterface(int interfaceNumber) override;
    void releaseInterface(int interfaceNumber) override;
    UsbStatus setAltSetting(int interfaceNumber, int altSetting) override;
    UsbStatus endpoints(int interfaceNumber, int altSetting, QVector<UsbEndpoint>* out) override;
    UsbStatus clearHalt(quint8 endpoint) override;
    UsbStatus bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                           unsigned int timeoutMs) override;
    UsbStatus reenumerate() override;
    int watchRemoval(std::function<void()> onLeft) override;
    void unwatchRemoval(int handle) override;

private:
    libusb_device_handle* handle;
};

#endif // CLLIBUSBDEVICE_H
