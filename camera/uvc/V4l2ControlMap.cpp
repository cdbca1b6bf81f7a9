/*
 * Maps UVC camera-terminal and processing-unit controls to V4L2 control ids and converts their
 * values both ways; find gives a pointer into a static table that lives for the whole program.
 */
#include "V4l2ControlMap.h"

#include <linux/videodev2.h>

#include <iterator>

namespace {

// Each row is unit, selector, UVC value size in bytes, V4L2 id, conversion and signedness; only
// brightness and hue are signed.
const V4l2ControlMap kControls[] = {
    {2, 1, 2, V4L2_CID_BACKLIGHT_COMPENSATION, V4l2ControlMap::Plain, false},
    {2, 2, 2, V4L2_CID_BRIGHTNESS, V4l2ControlMap::Plain, true},
    {2, 3, 2, V4L2_CID_CONTRAST, V4l2ControlMap::Plain, false},
    {2, 4, 2, V4L2_CID_GAIN, V4l2ControlMap::Plain, false},
    {2, 5, 2, V4L2_CID_POWER_LINE_FREQUENCY, V4l2ControlMap::Plain, false},
    {2, 6, 2, V4L2_CID_HUE, V4l2ControlMap::Plain, true},
    {2, 7, 2, V4L2_CID_SATURATION, V4l2ControlMap::Plain, false},
    {2, 8, 2, V4L2_CID_SHARPNESS, V4l2ControlMap::Plain, false},
    {2, 9, 2, V4L2_CID_GAMMA, V4l2ControlMap::Plain, false},
    {2, 10, 2, V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4l2ControlMap::Plain, false},
    {2, 11, 1, V4L2_CID_AUTO_WHITE_BALANCE, V4l2ControlMap::Plain, false},
    {1, 2, 1, V4L2_CID_EXPOSURE_AUTO, V4l2ControlMap::AeMode, false},
    {1, 3, 1, V4L2_CID_EXPOSURE_AUTO_PRIORITY, V4l2ControlMap::AePriority, false},
    {1, 4, 4, V4L2_CID_EXPOSURE_ABSOLUTE, V4l2ControlMap::Plain, false},
    {1, 6, 2, V4L2_CID_FOCUS_ABSOLUTE, V4l2ControlMap::Plain, false},
    {1, 8, 1, V4L2_CID_FOCUS_AUTO, V4l2ControlMap::Plain, false},
    {1, 11, 2, V4L2_CID_ZOOM_ABSOLUTE, V4l2ControlMap::Plain, false},
};

struct AeModePair
{
    int64_t uvc;
    int32_t v4l2;
};

// The UVC bitmap value of each auto-exposure mode beside its V4L2 menu value.
const AeModePair kAeModes[] = {
    {1, V4L2_EXPOSURE_MANUAL},
    {2, V4L2_EXPOSURE_AUTO},
    {4, V4L2_EXPOSURE_SHUTTER_PRIORITY},
    {8, V4L2_EXPOSURE_APERTURE_PRIORITY},
};

} // namespace

const V4l2ControlMap* V4l2ControlMap::find(int unit, int selector)
{
    for (const V4l2ControlMap& m : kControls) {
        if (m.unit == unit && m.selector == selector)
            return &m;
    }
    return nullptr;
}

bool V4l2ControlMap::toV4l2(int64_t uvcValue, int32_t* v4l2Value) const
{
    switch (conversion) {
    case AeMode:
        // An AeMode value must be exactly one listed bit: 3, for instance, matches no row and the
        // set is refused.
        for (const AeModePair& p : kAeModes) {
            if (p.uvc == uvcValue) {
                *v4l2Value = p.v4l2;
                return true;
            }
        }
        return false;
    case AePriority:
        *v4l2Value = uvcValue == 8 ? 1 : 0;
        return true;
    case Plain:
        break;
    }
    // Plain values are range-checked before narrowing: 0x80000000 read from a four-byte unsigned
    // field is refused, not wrapped.
    if (uvcValue < INT32_MIN || uvcValue > INT32_MAX)
        return false;
    *v4l2Value = static_cast<int32_t>(uvcValue);
    return true;
}

int64_t V4l2ControlMap::fromV4l2(int32_t v4l2Value) const
{
    switch (conversion) {
    case AeMode:
        for (const AeModePair& p : kAeModes) {
            if (p.v4l2 == v4l2Value)
                return p.uvc;
        }
        // A V4L2 menu value with no UVC mode reads back as 0.
        return 0;
    case AePriority:
        // Any nonzero V4L2 value reads back as 8, zero as 1.
        return v4l2Value ? 8 : 1;
    case Plain:
        break;
    }
    return v4l2Value;
}
