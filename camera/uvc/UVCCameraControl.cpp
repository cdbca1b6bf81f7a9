/*
 * Builds UVC class requests from a control's unit, selector and size, packs values least
 * significant byte first, and sends each request through the port under a mutex so only one runs
 * at a time. The named getters and setters go through getValueForControl, setValueForControl and
 * getRangeForControl to getDataFor and setData, which both end in request and sendControlRequest.
 * Reads that fail come back as 0.
 */
#include "UVCCameraControl.h"

#include "UvcSystemLog.h"

#include <cmath>
#include <limits>

namespace {

constexpr int UNIT_CAMERA_TERMINAL = 1;
constexpr int UNIT_PROCESSING = 2;

// Integer part of a float, held inside the 64-bit range.
long long truncToInt64(float value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(static_cast<double>(value));
    if (t >= 9.2233720368547758e18)
        return std::numeric_limits<long long>::max();
    if (t <= -9.2233720368547758e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(t);
}

} // namespace

UVCCameraControl::UVCCameraControl(std::shared_ptr<AbsUvcCameraPort> port, long long interfaceNum)
    : m_port(std::move(port))
    , m_interfaceNum(interfaceNum)
{
}

const std::vector<UvcControlDescriptor>& UVCCameraControl::getControls()
{
    // Built once; entry i is the descriptor of UvcControlRow i, and its 20 entries match
    // UVC_ROW_COUNT, so control(row) indexes it directly.
    static const std::vector<UvcControlDescriptor> uvc_controls = {
        {2, 2, 2},  {2, 3, 2},  {2, 6, 2}, {2, 4, 2}, {2, 7, 2},  {2, 8, 2},  {2, 9, 2},
        {2, 10, 2}, {2, 11, 1}, {2, 1, 2}, {2, 5, 2}, {1, 11, 2}, {9, 3, 8},  {1, 8, 1},
        {1, 6, 2},  {1, 4, 1},  {1, 2, 1}, {1, 3, 1}, {1, 4, 4},  {1, 15, 2},
    };
    return uvc_controls;
}

bool UVCCameraControl::sendControlRequest(UvcDevRequest& req)
{
    if (!m_port) {
        UvcSystemLog::write(QStringLiteral("CameraControl Error: No interface to send request"));
        return false;
    }
    int rc;
    {
        // The lock covers only the port call, so logging a failure does not hold up other threads'
        // requests.
        std::lock_guard<std::mutex> lock(m_requestMutex);
        rc = m_port->controlRequest(req);
    }
    if (rc != 0) {
        // A nonzero return code is logged as eight hex digits.
        UvcSystemLog::write(QStringLiteral("CameraControl Error: Control request failed: %1")
                                .arg(static_cast<uint32_t>(rc), 8, 16, QLatin1Char('0')));
        return false;
    }
    return true;
}

bool UVCCameraControl::request(uint8_t type, uint8_t code, int length, int selector, int unit, uint8_t* data)
{
    UvcDevRequest req;
    req.bmRequestType = type;
    req.bRequest = code;
    // The selector goes in the high byte of wValue, and the unit in the high byte of wIndex above
    // the interface number: selector 2, unit 3 and interface 1 give wValue 0x0200 and wIndex
    // 0x0301.
    req.wValue = static_cast<uint16_t>((selector & 0xFF) << 8);
    req.wIndex = static_cast<uint16_t>(((unit & 0xFF) << 8) | (m_interfaceNum & 0xFF));
    req.wLength = static_cast<uint16_t>(length);
    req.data = data;
    return sendControlRequest(req);
}

bool UVCCameraControl::setData(long long value, int length, int selector, int unit)
{
    // Lengths above 8 would overrun the local buffer and are refused before any request.
    if (length < 0 || length > 8)
        return false;
    uint8_t buf[8] = {};
    // Least significant byte first: 0x1234 with length 2 sends 0x34 then 0x12, and higher bytes of
    // value are dropped.
    for (int i = 0; i < length; ++i)
        buf[i] = static_cast<uint8_t>(static_cast<unsigned long long>(value) >> (8 * i));
    return request(UvcDevRequest::TYPE_SET, UvcDevRequest::SET_CUR, length, selector, unit, buf);
}

long long UVCCameraControl::getDataFor(int requestCode, int length, int selector, int unit)
{
    if (length < 0 || length > 8)
        return 0;
    // The zero-filled buffer keeps bytes past length at zero, so reading all 8 below yields the
    // unsigned value of the length bytes only.
    uint8_t buf[8] = {};
    if (!request(UvcDevRequest::TYPE_GET, static_cast<uint8_t>(requestCode), length, selector, unit, buf))
        return 0;
    unsigned long long v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<unsigned long long>(buf[i]) << (8 * i);
    return static_cast<long long>(v);
}

bool UVCCameraControl::setDataXu(const uint8_t* data, int length, int selector, int unit)
{
    if (length < 0 || length > 0xFFFF)
        return false;
    // The request is sent from a copy because request takes a writable buffer while data is const.
    std::vector<uint8_t> copy(data, data + length);
    return request(UvcDevRequest::TYPE_SET, UvcDevRequest::SET_CUR, length, selector, unit, copy.data());
}

bool UVCCameraControl::getDataForXu(uint8_t* data, int length, int selector, int unit)
{
    if (length < 0 || length > 0xFFFF)
        return false;
    // data must hold at least length bytes; the reply is written straight into it.
    return request(UvcDevRequest::TYPE_GET, UvcDevRequest::GET_CUR, length, selector, unit, data);
}

UvcControlRange UVCCameraControl::getRangeForControl(const UvcControlDescriptor& ctl)
{
    // Four separate GET requests; each one that fails leaves its field at 0, and values wider than
    // 32 bits are cut.
    UvcControlRange r;
    r.cur = static_cast<int32_t>(getDataFor(UvcDevRequest::GET_CUR, ctl.size, ctl.selector, ctl.unit));
    r.min = static_cast<int32_t>(getDataFor(UvcDevRequest::GET_MIN, ctl.size, ctl.selector, ctl.unit));
    r.max = static_cast<int32_t>(getDataFor(UvcDevRequest::GET_MAX, ctl.size, ctl.selector, ctl.unit));
    r.def = static_cast<int32_t>(getDataFor(UvcDevRequest::GET_DEF, ctl.size, ctl.selector, ctl.unit));
    return r;
}

float UVCCameraControl::getValueForControl(const UvcControlDescriptor& ctl)
{
    // The unsigned cast makes a full 8-byte value with its top bit set read as a large positive
    // float rather than a negative one.
    return static_cast<float>(
        static_cast<unsigned long long>(getDataFor(UvcDevRequest::GET_CUR, ctl.size, ctl.selector, ctl.unit)));
}

bool UVCCameraControl::setValueForControl(float value, const UvcControlDescriptor& ctl)
{
    // The float is truncated toward zero, and only as many bytes as the control's size are
    // written.
    return setData(truncToInt64(value), ctl.size, ctl.selector, ctl.unit);
}

long long UVCCameraControl::getInfoForControl(const UvcControlDescriptor& ctl)
{
    // GET_INFO is read as a single byte whatever the control's size.
    return getDataFor(UvcDevRequest::GET_INFO, 1, ctl.selector, ctl.unit);
}

bool UVCCameraControl::setAutoExposure(bool on)
{
    return setData(on ? 2 : 1, 1, 2, UNIT_CAMERA_TERMINAL);
}

bool UVCCameraControl::getAutoExposure()
{
    return getDataFor(UvcDevRequest::GET_CUR, 1, 2, UNIT_CAMERA_TERMINAL) == 8;
}

bool UVCCameraControl::setAutoExposurePriority(bool on)
{
    return setData(on ? 8 : 1, 1, 3, UNIT_CAMERA_TERMINAL);
}

bool UVCCameraControl::getAutoExposurePriority()
{
    return getDataFor(UvcDevRequest::GET_CUR, 1, 3, UNIT_CAMERA_TERMINAL) == 8;
}

bool UVCCameraControl::setAutoFocus(bool on)
{
    return setData(on ? 1 : 0, 1, 8, UNIT_CAMERA_TERMINAL);
}

bool UVCCameraControl::getAutoFocus()
{
    return getDataFor(UvcDevRequest::GET_CUR, 1, 8, UNIT_CAMERA_TERMINAL) == 1;
}

bool UVCCameraControl::setAutoWhiteBalance(bool on)
{
    return setData(on ? 1 : 0, 1, 11, UNIT_PROCESSING);
}

bool UVCCameraControl::getAutoWhiteBalance()
{
    return getDataFor(UvcDevRequest::GET_CUR, 1, 11, UNIT_PROCESSING) != 0;
}

bool UVCCameraControl::incrementExposure()
{
    // These three write a fixed 4-byte value to selector 4 of the camera terminal: 1 here, 255 and
    // 0 below.
    return setData(1, 4, 4, UNIT_CAMERA_TERMINAL);
}

bool UVCCameraControl::decrementExposure()
{
    return setData(255, 4, 4, UNIT_CAMERA_TERMINAL);
}

bool UVCCameraControl::setDefaultExposure()
{
    return setData(0, 4, 4, UNIT_CAMERA_TERMINAL);
}

float UVCCameraControl::mapValue(float v, float fromMin, float fromMax, float toMin, float toMax)
{
    // Linear map: v = 50 from 0..100 into 0..255 gives 127.5, and values outside the source range
    // land outside the target range.
    return (v - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}
