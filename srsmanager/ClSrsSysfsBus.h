#ifndef CLSRSSYSFSBUS_H
#define CLSRSSYSFSBUS_H

#include "SrsSeams.h"

// USB interfaces and HID report descriptors as sysfs shows them (root injectable for tests); interfaces are
// opened with libusb.
class ClSrsSysfsBus : public AbsSrsUsbBus
{
public:
    explicit ClSrsSysfsBus(std::string sysRoot = "/sys");

    std::vector<SrsHidInterface> hidInterfaces() override;
    IOReturn reportDescriptor(const SrsHidInterface& hid, std::vector<uint8_t>* bytes) override;
    std::unique_ptr<AbsSrsUsbPort> open(const SrsHidInterface& hid, IOReturn* why) override;

private:
    std::string m_devices;
};

#endif // CLSRSSYSFSBUS_H
