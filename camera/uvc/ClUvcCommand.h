#ifndef CLUVCCOMMAND_H
#define CLUVCCOMMAND_H

#include "UVCCameraControl.h"

// The presenter codes of UVC cameras as data: what each code does to which control.
struct ClUvcCommand
{
    enum Kind {
        StepUp,      // step position + 1 toward the maximum, repeated
        StepDown,    // step position - 1 toward the minimum, repeated
        Stop,        // ends a step
        Get,         // value and range
        Set,         // value
        SetDefault,  // step position = default, sent
        OneShotAuto, // automatic mode off, pause, on
        ToggleRoll,  // 1 -> 0, anything else -> 1
        SetInRange,  // set only inside the range
        GetExposure, // exponent scale
        SetExposure,
        GetPriority, // auto-exposure priority 1/0
        SetPriority
    };
    enum Auto { NoAuto, AutoFocus, AutoWhiteBalance, AutoExposure };
    enum StepAxis { NoAxis, ZoomAxis, FocusAxis, BrightnessAxis };
    enum Interval { NoInterval, Fast, Slow }; // Fast 100 ms, Slow 500 ms

    int code;
    Kind kind;
    UvcControlRow row;
    int step;       // the step a read reports
    Auto automatic; // one-shot automatic mode, or the mode switched off before a set
    StepAxis axis;
    Interval interval;

    // The entry of a code, or null for a code outside the table.
    static const ClUvcCommand* find(int code);
    // Brightness and hue are signed 16-bit controls.
    static bool isSigned(UvcControlRow row);
};

#endif // CLUVCCOMMAND_H
