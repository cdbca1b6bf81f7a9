#ifndef V4L2CONTROLMAP_H
#define V4L2CONTROLMAP_H

#include <cstdint>

// How a UVC control of the camera terminal (unit 1) or the processing unit (unit 2) is reached through a
// V4L2 control of uvcvideo, and how its values convert.
//
//  - Plain: the same number on both sides (brightness and hue are signed, the others unsigned).
//  - AeMode: UVC auto-exposure mode bitmap 1 manual, 2 auto, 4 shutter priority, 8 aperture priority
//    <-> V4L2_CID_EXPOSURE_AUTO menu 1, 0, 2, 3.
//  - AePriority: the maker's auto-exposure priority 8 on / 1 off <-> V4L2_CID_EXPOSURE_AUTO_PRIORITY 1 / 0.
//  - Power-line frequency: UVC 0 disabled, 1 50 Hz, 2 60 Hz, 3 auto equal the V4L2 menu indices (Plain).
// Ranges (GET_MIN, GET_MAX, GET_DEF) come from VIDIOC_QUERYCTRL and convert like values.
// Roll (unit 1, selector 15) has no V4L2 control: it is not in the table.
struct V4l2ControlMap
{
    enum Conversion { Plain, AeMode, AePriority };

    int unit;
    int selector;
    int size; // bytes of the UVC value
    uint32_t v4l2Id;
    Conversion conversion;
    bool isSigned; // the UVC value is a signed number

    // The entry for (unit, selector), or null.
    static const V4l2ControlMap* find(int unit, int selector);

    // Value conversions; false when the value has no counterpart.
    bool toV4l2(int64_t uvcValue, int32_t* v4l2Value) const;
    int64_t fromV4l2(int32_t v4l2Value) const;
};

#endif // V4L2CONTROLMAP_H
