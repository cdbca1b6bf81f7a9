/*
 * Builds the real platform's seams: the libusb monitor and the V4L2 video system, with log left
 * empty.
 */
#include "ClOb9LibusbMonitor.h"
#include "ClOb9V4l2System.h"
#include "Ob9Seams.h"

std::unique_ptr<Ob9Seams> Ob9Seams::makeDefault()
{
    std::unique_ptr<Ob9Seams> seams(new Ob9Seams);
    seams->monitor.reset(new ClOb9LibusbMonitor);
    seams->video.reset(new ClOb9V4l2System);
    return seams;
}
