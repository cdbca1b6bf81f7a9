#include "ClSrsUdevMonitor.h"

#include <cstring>
#include <libudev.h>

namespace {

// The kernel's "PRODUCT" of the receiver's USB device: vendor/product/release in hex without leading zeros.
constexpr const char* kReceiverProduct = "9a1/400/";

bool isAction(const char* action)
{
    return action && (!std::strcmp(action, "add") || !std::strcmp(action, "remove"));
}

} // namespace

ClSrsUdevMonitor::ClSrsUdevMonitor()
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // HID devices, and the receiver's USB device: while the manager holds both of its interfaces the kernel's HID
    // driver is detached, so its unplug brings no HID event.
    if (m_monitor
        && (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hid", nullptr) < 0
            || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") < 0
            || udev_monitor_enable_receiving(m_monitor) < 0)) {
        udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
    }
}

ClSrsUdevMonitor::~ClSrsUdevMonitor()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

int ClSrsUdevMonitor::fd()
{
    return m_monitor ? udev_monitor_get_fd(m_monitor) : -1;
}

void ClSrsUdevMonitor::ownDevice(const std::string& usbDevice)
{
    m_owned.insert(usbDevice);
}

bool ClSrsUdevMonitor::drain()
{
    bool changed = false;
    while (m_monitor) {
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            break;
        if (isChange(udev_device_get_action(device), udev_device_get_subsystem(device), udev_device_get_devtype(device),
                     udev_device_get_sysname(device), udev_device_get_devpath(device),
                     udev_device_get_property_value(device, "PRODUCT")))
            changed = true;
        udev_device_unref(device);
    }
    return changed;
}

bool ClSrsUdevMonitor::isChange(const char* action, const char* subsystem, const char* devtype, const char* sysName,
                                const char* devPath, const char* product)
{
    if (!isAction(action) || !subsystem)
        return false;
    if (!std::strcmp(subsystem, "hid")) {
        // The HID driver leaving or coming back to an interface of a receiver the manager claimed is the manager's
        // own doing ("<device>/<device>:<configuration>.<interface>/<hid device>").
        const std::string path = devPath ? devPath : "";
        for (const std::string& owned : m_owned) {
            if (path.find("/" + owned + "/" + owned + ":") != std::string::npos)
                return false;
        }
        return true;
    }
    if (!std::strcmp(subsystem, "usb") && devtype && !std::strcmp(devtype, "usb_device")) {
        if (!std::strcmp(action, "remove") && sysName)
            m_owned.erase(sysName);
        return product && !std::strncmp(product, kReceiverProduct, std::strlen(kReceiverProduct));
    }
    return false;
}
