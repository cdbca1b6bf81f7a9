#ifndef ABSUSBDEVICE_H
#define ABSUSBDEVICE_H

#include <QVector>
#include <QtGlobal>

#include <functional>

// Outcome of one operation on a USB device.
enum class UsbStatus {
    Ok,
    Timeout,
    Stall,
    NoDevice,
    Error,
    AccessDenied, // no permission to open the device
    Busy,         // another program holds the device
};

// One endpoint of an interface's alternate setting. Bit 7 of the address is the direction (1 = IN).
struct UsbEndpoint
{
    quint8 address = 0;
    quint8 transferType = 0; // 0 control, 1 isochronous, 2 bulk, 3 interrupt
    bool isIn() const { return (address & 0x80) != 0; }
    bool isBulk() const { return transferType == 2; }
};

// One opened USB device, as the transport sees it. Closing the device is destroying the object.
// Implementations: the libusb device and the simulated camera's device.
class AbsUsbDevice
{
public:
    virtual ~AbsUsbDevice() = default;

    // bConfigurationValue of the active configuration (0 = unconfigured), negative on error.
    virtual int activeConfiguration() = 0;
    // bConfigurationValue of the first configuration, negative when the device has none.
    virtual int firstConfigurationValue() = 0;
    virtual UsbStatus setConfiguration(int value) = 0;

    // Claims the interface, detaching a kernel driver that holds it.
    virtual UsbStatus claimInterface(int interfaceNumber) = 0;
    virtual void releaseInterface(int interfaceNumber) = 0;
    virtual UsbStatus setAltSetting(int interfaceNumber, int altSetting) = 0;
    // Endpoints of the given alternate setting, in descriptor order.
    virtual UsbStatus endpoints(int interfaceNumber, int altSetting, QVector<UsbEndpoint>* out) = 0;

    virtual UsbStatus clearHalt(quint8 endpoint) = 0;
    // One bulk transfer of up to length bytes; *transferred receives the count moved.
    virtual UsbStatus bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                                   unsigned int timeoutMs) = 0;
    // Resets the device so that it attaches again.
    virtual UsbStatus reenumerate() = 0;

    // Calls onLeft (from any thread) once when the device leaves the bus. Returns a handle for
    // unwatchRemoval; after unwatchRemoval returns, onLeft is never called again.
    virtual int watchRemoval(std::function<void()> onLeft) = 0;
    virtual void unwatchRemoval(int handle) = 0;
};

#endif // ABSUSBDEVICE_H
