#include "ClSrsUdevMonitor.h"

#include <cstring>
#include <libudev.h>

ClSrsUdevMonitor::ClSrsUdevMonitor()
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor
        && (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hid", nullptr) < 0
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

bool ClSrsUdevMonitor::drain()
{
    bool changed = false;
    while (m_monitor) {
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            break;
        const char* action = udev_device_get_action(device);
        if (action && (!std::strcmp(action, "add") || !std::strcmp(action, "remove")))
            changed = true;
        udev_device_unref(device);
    }
    return changed;
}
