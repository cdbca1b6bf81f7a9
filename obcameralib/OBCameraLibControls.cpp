/*
 * Builds UVC class control requests for focus, autofocus, zoom and brightness, sends them through
 * the open control interface, and turns the answers into ints. Each request takes its unit,
 * selector and byte count from a row of uvc_controls. Reads go through getDataFor and writes
 * through setData, while setChecked first reads the camera's own limits. The remaining public
 * getters and setters never reach the camera.
 */
#include "OBCameraLib.h"

#include "OBCameraLibPrivate.h"
#include "Ob9Wire.h"

namespace {

// Type and request codes of UVC class control requests: SET_CUR writes the current value, while
// GET_CUR, GET_MIN and GET_MAX read it and its limits. ClOb9V4l2Controls reads only bRequest,
// wValue, wIndex, wLength and data, never the type.
constexpr uint8_t TYPE_SET = 0x21;
constexpr uint8_t TYPE_GET = 0xA1;
constexpr uint8_t SET_CUR = 0x01;
constexpr uint8_t GET_CUR = 0x81;
constexpr uint8_t GET_MIN = 0x82;
constexpr uint8_t GET_MAX = 0x83;

// Indices into uvc_controls.
enum Row { ROW_FOCUS = 0, ROW_AUTOFOCUS = 1, ROW_ZOOM = 2, ROW_BRIGHTNESS = 4 };

// Controls whose value is a signed number (brightness).
bool isSigned(int row)
{
    return row == ROW_BRIGHTNESS;
}

Ob9UvcRequest requestFor(uint8_t type, uint8_t request, int row, uint8_t* data)
{
    Ob9UvcRequest req;
    req.bmRequestType = type;
    req.bRequest = request;
    // Example: ROW_ZOOM is {1, 11, 2}, giving wValue 0x0B00, wIndex 0x0100 and wLength 2.
    req.wValue = static_cast<uint16_t>(uvc_controls[row][1] << 8);
    req.wIndex = static_cast<uint16_t>(uvc_controls[row][0] << 8);
    req.wLength = static_cast<uint16_t>(uvc_controls[row][2]);
    req.data = data;
    return req;
}

IOReturn unsupported()
{
    return kIOReturnUnsupported;
}

template <typename T>
IOReturn zeroed(T* a, T* b = nullptr, T* c = nullptr)
{
    // Each non-null output becomes 0, and the result is kIOReturnUnsupported in every case.
    for (T* out : {a, b, c}) {
        if (out)
            *out = 0;
    }
    return kIOReturnUnsupported;
}

} // namespace

IOReturn OBCameraLib::Private::sendControlRequest(Ob9UvcRequest& req)
{
    // Every control call passes through here, so with no open interface each getter and setter
    // answers kIOReturnNotOpen.
    if (!videointerface) {
        log("OBCameraLib Error: No interface to send request");
        return kIOReturnNotOpen;
    }
    const IOReturn rc = videointerface->request(req);
    if (rc != kIOReturnSuccess)
        log("OBCameraLib Error: Control request failed: %08x", static_cast<unsigned>(rc));
    return rc;
}

IOReturn OBCameraLib::Private::setData(int value, int row)
{
    uint8_t data[4];
    // All four bytes are filled, but wLength comes from the row, so the control layer reads only
    // that many; for the autofocus row that is one.
    Ob9Wire::putLittleEndian(value, data, 4);
    Ob9UvcRequest req = requestFor(TYPE_SET, SET_CUR, row, data);
    return sendControlRequest(req);
}

IOReturn OBCameraLib::Private::getDataFor(int* out, uint8_t request, int row)
{
    uint8_t data[4] = {0, 0, 0, 0};
    Ob9UvcRequest req = requestFor(TYPE_GET, request, row, data);
    const IOReturn rc = sendControlRequest(req);
    if (rc != kIOReturnSuccess)
        return rc;
    // A signed reading is sign-extended, so that -10 compares below a maximum of 64.
    *out = Ob9Wire::getLittleEndian(data, uvc_controls[row][2], isSigned(row));
    return kIOReturnSuccess;
}

IOReturn OBCameraLib::Private::getInfo(int row, int* current, int* minimum, int* maximum)
{
    if (!current || !minimum || !maximum)
        return kIOReturnBadArgument;
    // Stops at the first failing read; outputs filled before it keep their new values.
    IOReturn rc = getDataFor(current, GET_CUR, row);
    if (rc == kIOReturnSuccess)
        rc = getDataFor(minimum, GET_MIN, row);
    if (rc == kIOReturnSuccess)
        rc = getDataFor(maximum, GET_MAX, row);
    return rc;
}

IOReturn OBCameraLib::Private::setChecked(int row, int value)
{
    int minimum = 0, maximum = 0;
    // The limits are read from the camera on every set, so each set costs three requests. Example:
    // if the camera reports 0 and 10, a value of 11 answers kIOReturnError and nothing is written.
    IOReturn rc = getDataFor(&minimum, GET_MIN, row);
    if (rc == kIOReturnSuccess)
        rc = getDataFor(&maximum, GET_MAX, row);
    if (rc != kIOReturnSuccess)
        return rc;
    if (value < minimum || value > maximum)
        return kIOReturnError;
    return setData(value, row);
}

IOReturn OBCameraLib::GetFocus(int* current)
{
    return current ? d->getDataFor(current, GET_CUR, ROW_FOCUS) : kIOReturnBadArgument;
}

IOReturn OBCameraLib::GetZoom(int* current)
{
    return current ? d->getDataFor(current, GET_CUR, ROW_ZOOM) : kIOReturnBadArgument;
}

IOReturn OBCameraLib::GetBrightness(int* current)
{
    return current ? d->getDataFor(current, GET_CUR, ROW_BRIGHTNESS) : kIOReturnBadArgument;
}

IOReturn OBCameraLib::GetFocusInfo(int* current, int* minimum, int* maximum)
{
    return d->getInfo(ROW_FOCUS, current, minimum, maximum);
}

IOReturn OBCameraLib::GetZoomInfo(int* current, int* minimum, int* maximum)
{
    return d->getInfo(ROW_ZOOM, current, minimum, maximum);
}

IOReturn OBCameraLib::GetBrightnessInfo(int* current, int* minimum, int* maximum)
{
    return d->getInfo(ROW_BRIGHTNESS, current, minimum, maximum);
}

IOReturn OBCameraLib::SetFocus(int value)
{
    return d->setChecked(ROW_FOCUS, value);
}

IOReturn OBCameraLib::SetZoom(int value)
{
    return d->setChecked(ROW_ZOOM, value);
}

IOReturn OBCameraLib::SetBrightness(int value)
{
    return d->setChecked(ROW_BRIGHTNESS, value);
}

IOReturn OBCameraLib::GetAutoFocus(char* on)
{
    if (!on)
        return kIOReturnBadArgument;
    int value = 0;
    const IOReturn rc = d->getDataFor(&value, GET_CUR, ROW_AUTOFOCUS);
    // Only a reading of exactly 1 counts as on.
    if (rc == kIOReturnSuccess)
        *on = value == 1;
    return rc;
}

// Switching autofocus on while it is on makes the camera focus again: it is switched off first.
IOReturn OBCameraLib::SetAutoFocus(char on)
{
    if (on) {
        int value = 0;
        IOReturn rc = d->getDataFor(&value, GET_CUR, ROW_AUTOFOCUS);
        if (rc != kIOReturnSuccess)
            return rc;
        if (value != 0) {
            rc = d->setData(0, ROW_AUTOFOCUS);
            if (rc != kIOReturnSuccess)
                return rc;
        }
    }
    // Switching off sends 0 without reading the current state.
    return d->setData(on ? 1 : 0, ROW_AUTOFOCUS);
}

IOReturn OBCameraLib::GetAutoWhiteBalance(char* on)
{
    // These entry points answer kIOReturnUnsupported even when no camera is open, never
    // kIOReturnNotOpen.
    return zeroed(on);
}
IOReturn OBCameraLib::SetAutoWhiteBalance(char)
{
    return unsupported();
}
IOReturn OBCameraLib::GetWhiteBalance(int* current)
{
    return zeroed(current);
}
IOReturn OBCameraLib::GetWhiteBalanceInfo(int* c, int* mn, int* mx)
{
    return zeroed(c, mn, mx);
}
IOReturn OBCameraLib::SetWhiteBalance(int)
{
    return unsupported();
}
IOReturn OBCameraLib::GetSharpnes(int* current)
{
    return zeroed(current);
}
IOReturn OBCameraLib::GetSharpnesInfo(int* c, int* mn, int* mx)
{
    return zeroed(c, mn, mx);
}
IOReturn OBCameraLib::SetSharpnes(int)
{
    return unsupported();
}
IOReturn OBCameraLib::GetGamma(int* current)
{
    return zeroed(current);
}
IOReturn OBCameraLib::GetGammaInfo(int* c, int* mn, int* mx)
{
    return zeroed(c, mn, mx);
}
IOReturn OBCameraLib::SetGamma(int)
{
    return unsupported();
}
IOReturn OBCameraLib::GetMute(char* on)
{
    return zeroed(on);
}
IOReturn OBCameraLib::SetMute(char)
{
    return unsupported();
}
IOReturn OBCameraLib::GetVolume(int* current)
{
    return zeroed(current);
}
IOReturn OBCameraLib::GetVolumeInfo(int* c, int* mn, int* mx)
{
    return zeroed(c, mn, mx);
}
IOReturn OBCameraLib::SetVolume(int)
{
    return unsupported();
}
IOReturn OBCameraLib::GetFrequency(int* current)
{
    return zeroed(current);
}
IOReturn OBCameraLib::SetFrequency(int)
{
    return unsupported();
}
IOReturn OBCameraLib::GetBacklight(char* on)
{
    return zeroed(on);
}
IOReturn OBCameraLib::SetBacklight(char)
{
    return unsupported();
}
IOReturn OBCameraLib::GetRotation(char* on)
{
    return zeroed(on);
}
IOReturn OBCameraLib::SetRotation(char)
{
    return unsupported();
}
IOReturn OBCameraLib::GetLED(char* on)
{
    return zeroed(on);
}
IOReturn OBCameraLib::SetLED(char)
{
    return unsupported();
}
