#ifndef CLSRSUDEVMONITOR_H
#define CLSRSUDEVMONITOR_H

#include "SrsSeams.h"

struct udev;
struct udev_monitor;

// Arrivals and removals of HID devices, from udev's netlink socket.
class ClSrsUdevMonitor : public AbsSrsHotplug
{
public:
    ClSrsUdevMonitor();
    ~ClSrsUdevMonitor() override;

    int fd() override;
    bool drain() override;

private:
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
};

#endif // CLSRSUDEVMONITOR_H
