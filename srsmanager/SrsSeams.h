#ifndef SRSSEAMS_H
#define SRSSEAMS_H

#include "TavoIOReturn.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The platform under TAVOSRSManager, in the receiver's own terms. The real seams read HID interfaces and their
// report descriptors from sysfs, move bytes with libusb interrupt transfers and hear hot-plug from udev; tests and
// the simulated example use a simulated receiver.

// One HID interface of a USB device.
struct SrsHidInterface
{
    std::string sysName; // "1-2:1.0"
    uint8_t interfaceClass = 0;
    uint8_t interfaceSubClass = 0;
    uint8_t interfaceNumber = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint8_t busNumber = 0;
    uint8_t deviceAddress = 0;
};

// The pipe of a port: the interface's last endpoint.
struct SrsPipeInfo
{
    uint8_t pipeIndex = 0;    // 1 to the number of endpoints
    uint8_t direction = 0;    // 1 in, 0 out
    uint8_t number = 0;       // endpoint number
    uint8_t transferType = 0; // 3 interrupt
    uint16_t maxPacketSize = 0;
    uint8_t interval = 0; // milliseconds
};

// One opened interface.
class AbsSrsUsbPort
{
public:
    virtual ~AbsSrsUsbPort() = default;
    virtual SrsPipeInfo pipe() const = 0;
    // Moves up to size bytes through the pipe within timeoutMs; *transferred tells how many moved. Results:
    // success (also for a short transfer), kIOReturnNotResponding (time-out), kIOUSBPipeStalled (the stall is
    // cleared already), kIOReturnNoDevice, kIOReturnAborted (after cancel), others.
    virtual IOReturn transfer(uint8_t* buffer, uint32_t size, uint32_t timeoutMs, uint32_t* transferred) = 0;
    // Ends a transfer in progress; any thread.
    virtual void cancel() = 0;
};

class AbsSrsUsbBus
{
public:
    virtual ~AbsSrsUsbBus() = default;
    virtual std::vector<SrsHidInterface> hidInterfaces() = 0;
    virtual IOReturn reportDescriptor(const SrsHidInterface& hid, std::vector<uint8_t>* bytes) = 0;
    virtual std::unique_ptr<AbsSrsUsbPort> open(const SrsHidInterface& hid, IOReturn* why) = 0;
};

// Arrivals and removals of HID devices and of the receiver: fd() becomes readable, drain() reads what came and
// tells whether anything came or went.
class AbsSrsHotplug
{
public:
    virtual ~AbsSrsHotplug() = default;
    virtual int fd() = 0;
    virtual bool drain() = 0;
    // The manager is about to claim interfaces of this USB device ("1-2"): the kernel's HID driver leaving and
    // coming back to them is its own doing, not a change, until the device is unplugged.
    virtual void ownDevice(const std::string& usbDevice) { (void)usbDevice; }
};

struct SrsSeams
{
    std::unique_ptr<AbsSrsUsbBus> bus;
    std::unique_ptr<AbsSrsHotplug> hotplug; // may be null: no hot-plug notices

    // The real platform: sysfs, libusb and udev.
    static std::unique_ptr<SrsSeams> makeDefault();
};

#endif // SRSSEAMS_H
