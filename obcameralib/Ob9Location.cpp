/*
 * Packs a USB device's bus and port path into a location id, and converts sysfs device names to
 * and from that form; fromSysName checks the name, parses the bus and up to six ports, and hands
 * them to fromPorts.
 */
#include "Ob9Location.h"

#include <cctype>
#include <cstdlib>

namespace {
constexpr int kMaxPorts = 6; // nibbles below the bus byte
}

uint32_t Ob9Location::fromPorts(uint8_t bus, const uint8_t* ports, int count)
{
    uint32_t id = uint32_t(bus) << 24;
    for (int i = 0; i < count && i < kMaxPorts; ++i)
        id |= uint32_t(ports[i] & 0x0F) << (20 - 4 * i);
    return id;
}

uint32_t Ob9Location::fromSysName(const std::string& name)
{
    const size_t dash = name.find('-');
    // A colon marks an interface name and a leading dash an empty bus; both give 0.
    if (dash == std::string::npos || dash == 0 || name.find(':') != std::string::npos)
        return 0;
    uint8_t ports[kMaxPorts];
    int count = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
    }
    const long bus = std::strtol(name.substr(0, dash).c_str(), nullptr, 10);
    size_t pos = dash + 1;
    // Ports after the sixth are not parsed; the id is built from the first six.
    while (pos < name.size() && count < kMaxPorts) {
        size_t end = name.find('.', pos);
        if (end == std::string::npos)
            end = name.size();
        if (end == pos)
            return 0;
        for (size_t i = pos; i < end; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i])))
                return 0;
        }
        ports[count++] = static_cast<uint8_t>(std::strtol(name.substr(pos, end - pos).c_str(), nullptr, 10));
        pos = end + 1;
    }
    // Bus 0, a bus above 255 or a name with no port after the dash gives 0.
    if (count == 0 || bus <= 0 || bus > 255)
        return 0;
    return fromPorts(static_cast<uint8_t>(bus), ports, count);
}

std::string Ob9Location::sysName(uint8_t bus, const uint8_t* ports, int count)
{
    std::string name = std::to_string(bus) + "-";
    for (int i = 0; i < count; ++i) {
        if (i)
            name += '.';
        name += std::to_string(ports[i]);
    }
    return name;
}
