#ifndef CLSRSSYSFSBUS_H
#define CLSRSSYSFSBUS_H

#include "SrsSeams.h"

#include <map>

// USB interfaces and HID report descriptors as sysfs shows them (root injectable for tests), report descriptors
// from the device when no HID driver shows them; interfaces are opened with libusb.
class ClSrsSysfsBus : public AbsSrsUsbBus
{
public:
    explicit ClSrsSysfsBus(std::string sysRoot = "/sys");

    std::vector<SrsHidInterface> hidInterfaces() override;
    IOReturn reportDescriptor(const SrsHidInterface& hid, std::vector<uint8_t>* bytes) override;
    std::unique_ptr<AbsSrsUsbPort> open(const SrsHidInterface& hid, IOReturn* why) override;

private:
    std::string m_devices;
    // Report descriptors read before, by interface and device address. While the manager holds an interface the
    // kernel's HID driver is detached from it and sysfs no longer shows its descriptor.
    std::map<std::string, std::vector<uint8_t>> m_reports;
};

#endif // CLSRSSYSFSBUS_H
