/*
 * Carries UVC class control requests to a uvcvideo node and lists its stream formats.
 * controlRequest checks the request's direction and buffer, then sends extension units straight
 * through UVCIOC_CTRL_QUERY and routes units 1 and 2 through the V4l2ControlMap table to V4L2
 * control ioctls, packing values little-endian as UVC lays them out. streamFormats walks pixel
 * formats, then each format's sizes, then each size's intervals, turning V4L2 fractions into 100
 * ns units. All device access goes through the shared AbsV4l2Io, so the same logic runs over any
 * I/O object given to the constructor.
 */
#include "V4l2UvcPort.h"

#include "UvcSystemLog.h"
#include "V4l2ControlMap.h"
#include "V4l2NodeIo.h"

#include <cerrno>
#include <cstring>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>

namespace {

constexpr int kMaxEnum = 256; // bound on every enumeration loop
constexpr int kMaxFps = 240;  // the fastest whole frame rate listed for a continuous range

// Writes the low length bytes of value, least significant first: -2 with length 2 gives FE FF.
void putLittleEndian(int64_t value, uint8_t* data, int length)
{
    for (int i = 0; i < length; ++i)
        data[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

int64_t getLittleEndian(const uint8_t* data, int length, bool isSigned)
{
    uint64_t v = 0;
    for (int i = 0; i < length && i < 8; ++i)
        v |= static_cast<uint64_t>(data[i]) << (8 * i);
    // Sign-extends a signed field shorter than eight bytes: FE FF read as signed two bytes gives
    // -2, read as unsigned 65534.
    if (isSigned && length > 0 && length < 8 && (data[length - 1] & 0x80))
        v |= ~uint64_t(0) << (8 * length);
    return static_cast<int64_t>(v);
}

} // namespace

V4l2UvcPort::V4l2UvcPort(std::shared_ptr<AbsV4l2Io> io) : m_io(std::move(io)) {}

std::shared_ptr<V4l2UvcPort> V4l2UvcPort::open(const QString& node)
{
    int err = 0;
    std::unique_ptr<V4l2NodeIo> io = V4l2NodeIo::open(node, &err);
    if (!io) {
        UvcSystemLog::write(QStringLiteral("CameraControl Error: Unable to open interface (%1)")
                                .arg(static_cast<uint32_t>(err), 8, 16, QLatin1Char('0')));
        UvcSystemLog::write(QStringLiteral("CameraControl: cannot open %1: %2 (is the user in the video group?)")
                                .arg(node, QString::fromLocal8Bit(strerror(err))));
        return nullptr;
    }
    return std::make_shared<V4l2UvcPort>(std::shared_ptr<AbsV4l2Io>(std::move(io)));
}

int V4l2UvcPort::controlRequest(UvcDevRequest& req)
{
    const uint8_t wantType = req.isSet() ? UvcDevRequest::TYPE_SET : UvcDevRequest::TYPE_GET;
    // A SET_CUR must carry the host-to-device type and every GET the device-to-host type; a
    // request with a length but no buffer is refused before any device access.
    if (req.bmRequestType != wantType || (req.wLength > 0 && !req.data))
        return -EINVAL;
    // Units other than 1 and 2 are taken as extension units and passed on unchanged.
    if (req.unit() != 1 && req.unit() != 2)
        return extensionRequest(req);
    const V4l2ControlMap* map = V4l2ControlMap::find(req.unit(), req.selector());
    if (!map)
        return -ENOTSUP;
    return mappedRequest(*map, req);
}

int V4l2UvcPort::extensionRequest(UvcDevRequest& req)
{
    uvc_xu_control_query q;
    std::memset(&q, 0, sizeof q);
    q.unit = static_cast<__u8>(req.unit());
    q.selector = static_cast<__u8>(req.selector());
    // The request code becomes the query unchanged; the UVC request values here match uvcvideo's
    // query codes.
    q.query = req.bRequest;
    q.size = req.wLength;
    q.data = req.data;
    return m_io->ioctl(UVCIOC_CTRL_QUERY, &q);
}

int V4l2UvcPort::mappedRequest(const V4l2ControlMap& map, UvcDevRequest& req)
{
    // GET_INFO always answers one byte; every other request must use the control's own size from
    // the table, so the check below rejects a wrong wLength before the device is touched.
    const int length = req.bRequest == UvcDevRequest::GET_INFO ? 1 : map.size;
    if (req.wLength != length)
        return -EINVAL;
    if (req.isSet())
        return setControl(map, req);
    if (req.bRequest == UvcDevRequest::GET_CUR)
        return getControl(map, req);

    v4l2_queryctrl qc;
    std::memset(&qc, 0, sizeof qc);
    qc.id = map.v4l2Id;
    // Every request other than SET_CUR and GET_CUR reads the control's description once and
    // answers from it.
    const int rc = m_io->ioctl(VIDIOC_QUERYCTRL, &qc);
    if (rc != 0)
        return rc;
    // A control the driver reports as disabled answers -ENOTSUP, as an unmapped one does.
    if (qc.flags & V4L2_CTRL_FLAG_DISABLED)
        return -ENOTSUP;
    int64_t value;
    switch (req.bRequest) {
    case UvcDevRequest::GET_MIN:
        value = map.fromV4l2(qc.minimum);
        break;
    case UvcDevRequest::GET_MAX:
        value = map.fromV4l2(qc.maximum);
        break;
    case UvcDevRequest::GET_DEF:
        value = map.fromV4l2(qc.default_value);
        break;
    case UvcDevRequest::GET_RES:
        // The step is passed raw, without the value conversion that minimum, maximum and default
        // get.
        value = qc.step;
        break;
    case UvcDevRequest::GET_INFO:
        // The info byte reports GET only (0x01) for a read-only control, and GET and SET (0x03)
        // otherwise.
        value = (qc.flags & V4L2_CTRL_FLAG_READ_ONLY) ? 0x01 : 0x03;
        break;
    default:
        // GET_LEN and any other code fall here.
        return -EINVAL;
    }
    putLittleEndian(value, req.data, req.wLength);
    return 0;
}

int V4l2UvcPort::setControl(const V4l2ControlMap& map, const UvcDevRequest& req)
{
    v4l2_control c;
    std::memset(&c, 0, sizeof c);
    c.id = map.v4l2Id;
    // The bytes are decoded with the table's signedness, then converted; a value with no V4L2
    // counterpart returns -EINVAL without calling the device.
    if (!map.toV4l2(getLittleEndian(req.data, req.wLength, map.isSigned), &c.value))
        return -EINVAL;
    return m_io->ioctl(VIDIOC_S_CTRL, &c);
}

int V4l2UvcPort::getControl(const V4l2ControlMap& map, UvcDevRequest& req)
{
    v4l2_control c;
    std::memset(&c, 0, sizeof c);
    c.id = map.v4l2Id;
    const int rc = m_io->ioctl(VIDIOC_G_CTRL, &c);
    if (rc != 0)
        return rc;
    putLittleEndian(map.fromV4l2(c.value), req.data, req.wLength);
    return 0;
}

QList<UvcStreamFormat> V4l2UvcPort::streamFormats()
{
    QList<UvcStreamFormat> formats;
    // The driver answers the first index past the end with an error, which ends the loop; kMaxEnum
    // caps a driver that never does.
    for (int i = 0; i < kMaxEnum; ++i) {
        v4l2_fmtdesc fd;
        std::memset(&fd, 0, sizeof fd);
        fd.index = static_cast<__u32>(i);
        fd.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (m_io->ioctl(VIDIOC_ENUM_FMT, &fd) != 0)
            break;
        UvcStreamFormat f;
        f.fourcc = fd.pixelformat;
        f.sizes = frameSizes(fd.pixelformat);
        for (const QSize& size : f.sizes)
            f.intervals.append(frameIntervals(fd.pixelformat, size));
        formats.append(f);
    }
    return formats;
}

QList<QSize> V4l2UvcPort::frameSizes(uint32_t fourcc)
{
    QList<QSize> sizes;
    for (int i = 0; i < kMaxEnum; ++i) {
        v4l2_frmsizeenum fs;
        std::memset(&fs, 0, sizeof fs);
        fs.index = static_cast<__u32>(i);
        fs.pixel_format = fourcc;
        if (m_io->ioctl(VIDIOC_ENUM_FRAMESIZES, &fs) != 0)
            break;
        if (fs.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.append(QSize(static_cast<int>(fs.discrete.width), static_cast<int>(fs.discrete.height)));
        } else {
            // Stepwise or continuous: one entry, the largest size.
            sizes.append(QSize(static_cast<int>(fs.stepwise.max_width), static_cast<int>(fs.stepwise.max_height)));
            // Stepwise and continuous answers describe every size at index 0, so no further index
            // is queried.
            break;
        }
    }
    return sizes;
}

QList<long long> V4l2UvcPort::frameIntervals(uint32_t fourcc, QSize size)
{
    QList<long long> intervals;
    for (int i = 0; i < kMaxEnum; ++i) {
        v4l2_frmivalenum fi;
        std::memset(&fi, 0, sizeof fi);
        fi.index = static_cast<__u32>(i);
        fi.pixel_format = fourcc;
        fi.width = static_cast<__u32>(size.width());
        fi.height = static_cast<__u32>(size.height());
        if (m_io->ioctl(VIDIOC_ENUM_FRAMEINTERVALS, &fi) != 0)
            break;
        if (fi.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            const long long interval = intervalUnits(fi.discrete);
            // Zero intervals (from a zero denominator) and repeats of an earlier interval are
            // dropped.
            if (interval > 0 && !intervals.contains(interval))
                intervals.append(interval);
            continue;
        }
        // Stepwise or continuous: a single answer describes the range.
        return rangeIntervals(intervalUnits(fi.stepwise.min), intervalUnits(fi.stepwise.max),
                              fi.type == V4L2_FRMIVAL_TYPE_STEPWISE ? intervalUnits(fi.stepwise.step) : 0);
    }
    return intervals;
}

long long V4l2UvcPort::intervalUnits(const v4l2_fract& f)
{
    // Seconds as a fraction to 100 ns units, cut down as the camera's own descriptors count them.
    if (f.denominator == 0)
        return 0;
    // A sixty-four-bit product avoids overflow; 1/30 s gives 10000000 / 30 = 333333 after
    // truncation.
    return static_cast<long long>(uint64_t(f.numerator) * 10000000u / f.denominator);
}

QList<long long> V4l2UvcPort::rangeIntervals(long long minimum, long long maximum, long long step)
{
    QList<long long> intervals;
    // An empty list for a non-positive minimum or an inverted range.
    if (minimum <= 0 || maximum < minimum)
        return intervals;
    // A step that gives fewer than kMaxEnum entries is listed exactly: minimum 166666, maximum
    // 666666, step 166666 gives 166666, 333332, 499998 and 666664. A continuous range arrives here
    // with step 0 and takes the path below.
    if (step > 0 && (maximum - minimum) / step < kMaxEnum) {
        for (long long v = minimum; v <= maximum; v += step)
            intervals.append(v);
        return intervals;
    }
    // Too fine a step to list: the whole frame rates in the range, fastest first, and both ends.
    intervals.append(minimum);
    for (int fps = kMaxFps; fps >= 1; --fps) {
        // For minimum 333333 and maximum 10000000 this adds 10000000 / 29 = 344827 down to
        // 10000000 / 2 = 5000000; 30 fps and 1 fps equal the ends and are left to the appends
        // around the loop.
        const long long v = 10000000 / fps;
        if (v > minimum && v < maximum)
            intervals.append(v);
    }
    intervals.append(maximum);
    return intervals;
}
