#ifndef CLSRSUDEVMONITOR_H
#define CLSRSUDEVMONITOR_H

#include "SrsSeams.h"

#include <set>
#include <string>

struct udev;
struct udev_monitor;

// Arrivals and removals of HID devices and of the receiver's USB device, from udev's netlink socket. The HID
// events that the manager's own claims and releases cause are not changes.
class ClSrsUdevMonitor : public AbsSrsHotplug
{
public:
    ClSrsUdevMonitor();
    ~ClSrsUdevMonitor() override;

    int fd() override;
    bool drain() override;
    void ownDevice(const std::string& usbDevice) override;

    // One event: whether it is a change the manager must look at.
    bool isChange(const char* action, const char* subsystem, const char* devtype, const char* sysName,
                  const char* devPath, const char* product);

private:
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    std::set<std::string> m_owned; // USB devices ("1-2") whose interfaces the manager has claimed
};

#endif // CLSRSUDEVMONITOR_H
