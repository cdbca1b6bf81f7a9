/*
 * Turns UVC class control requests, addressed by unit and selector, into ioctls on a video node.
 * Extension-unit requests go straight to uvcvideo's UVCIOC_CTRL_QUERY, while camera-terminal and
 * processing-unit requests are looked up in a fixed table and served by V4L2 control ioctls. Every
 * ioctl goes through the stored Ioctl function, so tests can replace the device, and each errno
 * result becomes an IOReturn through ClIoReturnMap.
 */
#include "ClOb9V4l2Controls.h"

#include "ClIoReturnMap.h"
#include "Ob9Ioctl.h"
#include "Ob9Wire.h"

#include <cerrno>
#include <cstring>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>
#include <unistd.h>

namespace {

// One table row: the unit and selector as the camera numbers them, the V4L2 control that reaches
// the same setting, and whether the request bytes are read as a signed value.
struct ControlMap
{
    int unit;
    int selector;
    uint32_t cid;
    bool isSigned;
};

// The rows of the camera's control table that V4L2 reaches.
const ControlMap kMap[] = {
    {1, 6, V4L2_CID_FOCUS_ABSOLUTE, false},
    {1, 8, V4L2_CID_FOCUS_AUTO, false},
    {1, 11, V4L2_CID_ZOOM_ABSOLUTE, false},
    {2, 1, V4L2_CID_BACKLIGHT_COMPENSATION, false},
    {2, 2, V4L2_CID_BRIGHTNESS, true},
    {2, 5, V4L2_CID_POWER_LINE_FREQUENCY, false},
    {2, 8, V4L2_CID_SHARPNESS, false},
    {2, 9, V4L2_CID_GAMMA, false},
    {2, 10, V4L2_CID_WHITE_BALANCE_TEMPERATURE, false},
    {2, 11, V4L2_CID_AUTO_WHITE_BALANCE, false},
};

} // namespace

ClOb9V4l2Controls::ClOb9V4l2Controls(int fd)
    : m_fd(fd)
    , m_ioctl([fd](unsigned long request, void* arg) { return Ob9Ioctl::call(fd, request, arg); })
{
}

ClOb9V4l2Controls::~ClOb9V4l2Controls()
{
    // The Ioctl-only constructor leaves m_fd at -1, so an object built for tests closes nothing.
    if (m_fd >= 0)
        ::close(m_fd);
}

IOReturn ClOb9V4l2Controls::extension(Ob9UvcRequest& req)
{
    uvc_xu_control_query q;
    std::memset(&q, 0, sizeof q);
    // The unit sits in the high byte of wIndex and the selector in the high byte of wValue; wIndex
    // 0x0300 gives unit 3.
    q.unit = static_cast<__u8>(req.wIndex >> 8);
    q.selector = static_cast<__u8>(req.wValue >> 8);
    q.query = req.bRequest;
    q.size = req.wLength;
    q.data = req.data;
    return ClIoReturnMap::fromErrno(m_ioctl(UVCIOC_CTRL_QUERY, &q));
}

IOReturn ClOb9V4l2Controls::request(Ob9UvcRequest& req)
{
    const int unit = req.wIndex >> 8;
    const int selector = req.wValue >> 8;
    // A value travels in 1 to 4 bytes, which fits the 32-bit v4l2_control value; a zero length or
    // a null buffer is refused before any ioctl.
    if (req.wLength == 0 || req.wLength > 4 || !req.data)
        return kIOReturnBadArgument;
    if (unit == 3)
        return extension(req);
    const ControlMap* map = nullptr;
    for (const ControlMap& m : kMap) {
        if (m.unit == unit && m.selector == selector)
            map = &m;
    }
    if (!map)
        return kIOReturnUnsupported;

    if (req.bRequest == 0x01) {
        v4l2_control c{};
        c.id = map->cid;
        c.value = Ob9Wire::getLittleEndian(req.data, req.wLength, map->isSigned);
        return ClIoReturnMap::fromErrno(m_ioctl(VIDIOC_S_CTRL, &c));
    }
    // A read copies the value back into req.data only when the ioctl succeeded.
    if (req.bRequest == 0x81) {
        v4l2_control c{};
        c.id = map->cid;
        const int rc = m_ioctl(VIDIOC_G_CTRL, &c);
        if (rc == 0)
            Ob9Wire::putLittleEndian(c.value, req.data, req.wLength);
        return ClIoReturnMap::fromErrno(rc);
    }
    // Minimum, maximum, step (0x84) and default (0x87) all come from one VIDIOC_QUERYCTRL answer;
    // any other request code still makes that call and is then refused.
    v4l2_queryctrl q{};
    q.id = map->cid;
    const int rc = m_ioctl(VIDIOC_QUERYCTRL, &q);
    if (rc != 0)
        return ClIoReturnMap::fromErrno(rc);
    switch (req.bRequest) {
    case 0x82:
        Ob9Wire::putLittleEndian(q.minimum, req.data, req.wLength);
        return kIOReturnSuccess;
    case 0x83:
        Ob9Wire::putLittleEndian(q.maximum, req.data, req.wLength);
        return kIOReturnSuccess;
    case 0x84:
        Ob9Wire::putLittleEndian(q.step, req.data, req.wLength);
        return kIOReturnSuccess;
    case 0x87:
        Ob9Wire::putLittleEndian(q.default_value, req.data, req.wLength);
        return kIOReturnSuccess;
    default:
        return kIOReturnUnsupported;
    }
}
