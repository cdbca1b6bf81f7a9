#ifndef UVCCAMERACONTROL_H
#define UVCCAMERACONTROL_H

#include "AbsUvcCameraPort.h"

#include <memory>
#include <mutex>
#include <vector>

// A UVC control: entity id (1 camera terminal, 2 processing unit, 3 the maker's extension unit), selector
// and size of its value in bytes.
struct UvcControlDescriptor
{
    int unit;
    int selector;
    int size;
};

// Current value, minimum, maximum and default of a control, each cut to 32 bits.
struct UvcControlRange
{
    int32_t cur = 0;
    int32_t min = 0;
    int32_t max = 0;
    int32_t def = 0;
};

// Rows of the control table.
enum UvcControlRow {
    UVC_ROW_BRIGHTNESS = 0,
    UVC_ROW_CONTRAST = 1,
    UVC_ROW_HUE = 2,
    UVC_ROW_GAIN = 3,
    UVC_ROW_SATURATION = 4,
    UVC_ROW_SHARPNESS = 5,
    UVC_ROW_GAMMA = 6,
    UVC_ROW_WHITE_BALANCE = 7,
    UVC_ROW_WHITE_BALANCE_AUTO = 8,
    UVC_ROW_BACKLIGHT = 9,
    UVC_ROW_POWER_LINE = 10,
    UVC_ROW_ZOOM = 11,
    UVC_ROW_ENTITY9 = 12,
    UVC_ROW_FOCUS_AUTO = 13,
    UVC_ROW_FOCUS = 14,
    UVC_ROW_CT_SELECTOR4 = 15,
    UVC_ROW_AE_MODE = 16,
    UVC_ROW_AE_PRIORITY = 17,
    UVC_ROW_EXPOSURE = 18,
    UVC_ROW_ROLL = 19,
    UVC_ROW_COUNT = 20
};

// Class-specific UVC control requests to one camera through its port. Every picture control the viewer uses
// has a read, a write and a range read; the automatic modes have fixed descriptors. Requests are serialised:
// one at a time, whichever thread sends it. Failures go to the system log.
class UVCCameraControl
{
public:
    // A null port is a camera that was not found: every request fails.
    explicit UVCCameraControl(std::shared_ptr<AbsUvcCameraPort> port, long long interfaceNum = 0);

    static const std::vector<UvcControlDescriptor>& getControls();
    static const UvcControlDescriptor& control(UvcControlRow row) { return getControls()[row]; }

    bool sendControlRequest(UvcDevRequest& req);

    bool setData(long long value, int length, int selector, int unit);
    // Unsigned little-endian value of up to 8 bytes; 0 when the request fails.
    long long getDataFor(int request, int length, int selector, int unit);
    bool setDataXu(const uint8_t* data, int length, int selector, int unit);
    bool getDataForXu(uint8_t* data, int length, int selector, int unit);

    UvcControlRange getRangeForControl(const UvcControlDescriptor& ctl);
    float getValueForControl(const UvcControlDescriptor& ctl);
    bool setValueForControl(float value, const UvcControlDescriptor& ctl);
    long long getInfoForControl(const UvcControlDescriptor& ctl);

    float getValue(UvcControlRow row) { return getValueForControl(control(row)); }
    bool setValue(float value, UvcControlRow row) { return setValueForControl(value, control(row)); }
    UvcControlRange getRange(UvcControlRow row) { return getRangeForControl(control(row)); }

    float getExposure() { return getValue(UVC_ROW_EXPOSURE); }
    bool setExposure(float v) { return setValue(v, UVC_ROW_EXPOSURE); }
    UvcControlRange getRangeExposure() { return getRange(UVC_ROW_EXPOSURE); }
    float getAbsoluteFocus() { return getValue(UVC_ROW_FOCUS); }
    bool setAbsoluteFocus(float v) { return setValue(v, UVC_ROW_FOCUS); }
    UvcControlRange getRangeAbsoluteFocus() { return getRange(UVC_ROW_FOCUS); }
    float getWhiteBalance() { return getValue(UVC_ROW_WHITE_BALANCE); }
    bool setWhiteBalance(float v) { return setValue(v, UVC_ROW_WHITE_BALANCE); }
    UvcControlRange getRangeWhiteBalance() { return getRange(UVC_ROW_WHITE_BALANCE); }
    float getBrightness() { return getValue(UVC_ROW_BRIGHTNESS); }
    bool setBrightness(float v) { return setValue(v, UVC_ROW_BRIGHTNESS); }
    UvcControlRange getRangeBrightness() { return getRange(UVC_ROW_BRIGHTNESS); }
    float getContrast() { return getValue(UVC_ROW_CONTRAST); }
    bool setContrast(float v) { return setValue(v, UVC_ROW_CONTRAST); }
    UvcControlRange getRangeContrast() { return getRange(UVC_ROW_CONTRAST); }
    float getHue() { return getValue(UVC_ROW_HUE); }
    bool setHue(float v) { return setValue(v, UVC_ROW_HUE); }
    UvcControlRange getRangeHue() { return getRange(UVC_ROW_HUE); }
    float getSaturation() { return getValue(UVC_ROW_SATURATION); }
    bool setSaturation(float v) { return setValue(v, UVC_ROW_SATURATION); }
    UvcControlRange getRangeSaturation() { return getRange(UVC_ROW_SATURATION); }
    float getSharpness() { return getValue(UVC_ROW_SHARPNESS); }
    bool setSharpness(float v) { return setValue(v, UVC_ROW_SHARPNESS); }
    UvcControlRange getRangeSharpness() { return getRange(UVC_ROW_SHARPNESS); }
    float getGamma() { return getValue(UVC_ROW_GAMMA); }
    bool setGamma(float v) { return setValue(v, UVC_ROW_GAMMA); }
    UvcControlRange getRangeGamma() { return getRange(UVC_ROW_GAMMA); }
    float getBacklight() { return getValue(UVC_ROW_BACKLIGHT); }
    bool setBacklight(float v) { return setValue(v, UVC_ROW_BACKLIGHT); }
    UvcControlRange getRangeBacklight() { return getRange(UVC_ROW_BACKLIGHT); }
    float getPowerLineFrequency() { return getValue(UVC_ROW_POWER_LINE); }
    bool setPowerLineFrequency(float v) { return setValue(v, UVC_ROW_POWER_LINE); }
    UvcControlRange getRangePowerLineFrequency() { return getRange(UVC_ROW_POWER_LINE); }
    float getZoom() { return getValue(UVC_ROW_ZOOM); }
    bool setZoom(float v) { return setValue(v, UVC_ROW_ZOOM); }
    UvcControlRange getRangeZoom() { return getRange(UVC_ROW_ZOOM); }
    float getRoll() { return getValue(UVC_ROW_ROLL); }
    bool setRoll(float v) { return setValue(v, UVC_ROW_ROLL); }
    UvcControlRange getRangeRoll() { return getRange(UVC_ROW_ROLL); }
    float getGain() { return getValue(UVC_ROW_GAIN); }
    bool setGain(float v) { return setValue(v, UVC_ROW_GAIN); }
    UvcControlRange getRangeGain() { return getRange(UVC_ROW_GAIN); }

    // Automatic modes, 1-byte values.
    bool setAutoExposure(bool on);         // unit 1 selector 2: 2 automatic, 1 manual
    bool getAutoExposure();                // true when the mode reads 8
    bool setAutoExposurePriority(bool on); // unit 1 selector 3: 8 on, 1 off
    bool getAutoExposurePriority();        // true when it reads 8
    bool setAutoFocus(bool on);            // unit 1 selector 8
    bool getAutoFocus();
    bool setAutoWhiteBalance(bool on); // unit 2 selector 11
    bool getAutoWhiteBalance();

    bool incrementExposure();
    bool decrementExposure();
    bool setDefaultExposure();

    static float mapValue(float v, float fromMin, float fromMax, float toMin, float toMax);

    long long interfaceNum() const { return m_interfaceNum; }

private:
    bool request(uint8_t type, uint8_t code, int length, int selector, int unit, uint8_t* data);

    std::shared_ptr<AbsUvcCameraPort> m_port;
    long long m_interfaceNum;
    std::mutex m_requestMutex;
};

#endif // UVCCAMERACONTROL_H
