#ifndef OB9LOCATION_H
#define OB9LOCATION_H

#include <cstdint>
#include <string>

// The USB location id of a device, as the camera's notices carry it: the bus number in the top byte, then one
// nibble per port of the path from the root hub, from bit 20 down.
class Ob9Location
{
public:
    static uint32_t fromPorts(uint8_t bus, const uint8_t* ports, int count);
    // From a sysfs device name such as "1-2.3"; 0 for a name that is not a USB device ("usb1", "1-2:1.0").
    static uint32_t fromSysName(const std::string& name);
    // "1-2.3" for bus 1, ports 2 and 3.
    static std::string sysName(uint8_t bus, const uint8_t* ports, int count);
};

#endif // OB9LOCATION_H
