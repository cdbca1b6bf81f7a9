#include "ClOb9V4l2Controls.h"

#include "ClIoReturnMap.h"

#include <cerrno>
#include <cstring>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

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

int xioctl(int fd, unsigned long request, void* arg)
{
    int rc;
    do {
        rc = ::ioctl(fd, request, arg);
    } while (rc < 0 && errno == EINTR);
    return rc < 0 ? errno : 0;
}

void putValue(int32_t value, uint8_t* data, int length)
{
    for (int i = 0; i < length; ++i)
        data[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t getValue(const uint8_t* data, int length, bool isSigned)
{
    uint32_t v = 0;
    for (int i = 0; i < length && i < 4; ++i)
        v |= uint32_t(data[i]) << (8 * i);
    if (isSigned && length > 0 && length < 4 && (data[length - 1] & 0x80))
        v |= ~uint32_t(0) << (8 * length);
    return static_cast<int32_t>(v);
}

} // namespace

ClOb9V4l2Controls::~ClOb9V4l2Controls()
{
    ::close(m_fd);
}

IOReturn ClOb9V4l2Controls::extension(Ob9UvcRequest& req)
{
    uvc_xu_control_query q;
    std::memset(&q, 0, sizeof q);
    q.unit = static_cast<__u8>(req.wIndex >> 8);
    q.selector = static_cast<__u8>(req.wValue >> 8);
    q.query = req.bRequest;
    q.size = req.wLength;
    q.data = req.data;
    return ClIoReturnMap::fromErrno(xioctl(m_fd, UVCIOC_CTRL_QUERY, &q));
}

IOReturn ClOb9V4l2Controls::request(Ob9UvcRequest& req)
{
    const int unit = req.wIndex >> 8;
    const int selector = req.wValue >> 8;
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
        c.value = getValue(req.data, req.wLength, map->isSigned);
        return ClIoReturnMap::fromErrno(xioctl(m_fd, VIDIOC_S_CTRL, &c));
    }
    if (req.bRequest == 0x81) {
        v4l2_control c{};
        c.id = map->cid;
        const int rc = xioctl(m_fd, VIDIOC_G_CTRL, &c);
        if (rc == 0)
            putValue(c.value, req.data, req.wLength);
        return ClIoReturnMap::fromErrno(rc);
    }
    v4l2_queryctrl q{};
    q.id = map->cid;
    const int rc = xioctl(m_fd, VIDIOC_QUERYCTRL, &q);
    if (rc != 0)
        return ClIoReturnMap::fromErrno(rc);
    switch (req.bRequest) {
    case 0x82: putValue(q.minimum, req.data, req.wLength); return kIOReturnSuccess;
    case 0x83: putValue(q.maximum, req.data, req.wLength); return kIOReturnSuccess;
    case 0x84: putValue(q.step, req.data, req.wLength); return kIOReturnSuccess;
    case 0x87: putValue(q.default_value, req.data, req.wLength); return kIOReturnSuccess;
    default: return kIOReturnUnsupported;
    }
}
