#include "ClSrsSysfsBus.h"

#include "ClSrsLibusbPort.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>

namespace {

// Bound on a report descriptor (the HID limit is 4096 bytes).
constexpr size_t kMaxReport = 4096;

bool readNumber(const std::string& path, int base, unsigned long* value)
{
    std::ifstream file(path);
    std::string text;
    if (!std::getline(file, text) || text.empty())
        return false;
    char* end = nullptr;
    *value = std::strtoul(text.c_str(), &end, base);
    return end != text.c_str();
}

std::vector<std::string> entries(const std::string& dirPath)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(dirPath.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

ClSrsSysfsBus::ClSrsSysfsBus(std::string sysRoot) : m_devices(std::move(sysRoot) + "/bus/usb/devices/") {}

// Interfaces are the entries "<device>:<configuration>.<interface>"; their device is the part before the colon.
std::vector<SrsHidInterface> ClSrsSysfsBus::hidInterfaces()
{
    std::vector<SrsHidInterface> found;
    for (const std::string& name : entries(m_devices)) {
        const size_t colon = name.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string iface = m_devices + name + "/";
        const std::string device = m_devices + name.substr(0, colon) + "/";
        unsigned long cls, sub, number, vendor, product, bus, address;
        if (!readNumber(iface + "bInterfaceClass", 16, &cls) || cls != 3)
            continue;
        if (!readNumber(iface + "bInterfaceSubClass", 16, &sub) || !readNumber(iface + "bInterfaceNumber", 16, &number)
            || !readNumber(device + "idVendor", 16, &vendor) || !readNumber(device + "idProduct", 16, &product)
            || !readNumber(device + "busnum", 10, &bus) || !readNumber(device + "devnum", 10, &address))
            continue;
        SrsHidInterface hid;
        hid.sysName = name;
        hid.interfaceClass = static_cast<uint8_t>(cls);
        hid.interfaceSubClass = static_cast<uint8_t>(sub);
        hid.interfaceNumber = static_cast<uint8_t>(number);
        hid.vendorId = static_cast<uint16_t>(vendor);
        hid.productId = static_cast<uint16_t>(product);
        hid.busNumber = static_cast<uint8_t>(bus);
        hid.deviceAddress = static_cast<uint8_t>(address);
        found.push_back(hid);
    }
    return found;
}

// The HID driver shows the descriptor as "<interface>/<bus>:<vendor>:<product>.<n>/report_descriptor". While the
// manager holds an interface the copy read before is used; an interface no HID driver shows is asked directly.
IOReturn ClSrsSysfsBus::reportDescriptor(const SrsHidInterface& hid, std::vector<uint8_t>* bytes)
{
    // The device address changes when a device is plugged in again, so a new device never gets an old copy.
    const std::string key = hid.sysName + "@" + std::to_string(hid.busNumber) + "." + std::to_string(hid.deviceAddress);
    const std::string iface = m_devices + hid.sysName + "/";
    for (const std::string& child : entries(iface)) {
        std::ifstream file(iface + child + "/report_descriptor", std::ios::binary);
        if (!file)
            continue;
        bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (bytes->size() > kMaxReport)
            bytes->resize(kMaxReport);
        if (bytes->empty())
            return kIOReturnError;
        m_reports[key] = *bytes;
        return kIOReturnSuccess;
    }
    auto cached = m_reports.find(key);
    if (cached != m_reports.end()) {
        *bytes = cached->second;
        return kIOReturnSuccess;
    }
    // No HID driver bound: the device itself answers.
    const IOReturn rc =
        ClSrsLibusbPort::readReportDescriptor(hid.busNumber, hid.deviceAddress, hid.interfaceNumber, bytes);
    if (rc != kIOReturnSuccess)
        return rc;
    if (bytes->size() > kMaxReport)
        bytes->resize(kMaxReport);
    m_reports[key] = *bytes;
    return kIOReturnSuccess;
}

std::unique_ptr<AbsSrsUsbPort> ClSrsSysfsBus::open(const SrsHidInterface& hid, IOReturn* why)
{
    return ClSrsLibusbPort::open(hid.busNumber, hid.deviceAddress, hid.interfaceNumber, why);
}
