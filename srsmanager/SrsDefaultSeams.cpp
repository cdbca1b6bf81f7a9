/*
 * Builds the real platform seams: a sysfs bus with libusb ports and a udev hot-plug monitor.
 */
#include "ClSrsSysfsBus.h"
#include "ClSrsUdevMonitor.h"
#include "SrsSeams.h"

std::unique_ptr<SrsSeams> SrsSeams::makeDefault()
{
    std::unique_ptr<SrsSeams> seams(new SrsSeams);
    seams->bus.reset(new ClSrsSysfsBus);
    seams->hotplug.reset(new ClSrsUdevMonitor);
    return seams;
}
