#include "ClUvcCommand.h"

namespace {

using C = ClUvcCommand;

const ClUvcCommand g_commands[] = {
    {200, C::StepDown, UVC_ROW_ZOOM, 0, C::NoAuto, C::ZoomAxis, C::Fast},
    {201, C::StepUp, UVC_ROW_ZOOM, 0, C::NoAuto, C::ZoomAxis, C::Fast},
    {202, C::Stop, UVC_ROW_ZOOM, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {203, C::Get, UVC_ROW_ZOOM, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {204, C::Set, UVC_ROW_ZOOM, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {300, C::StepUp, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::BrightnessAxis, C::Slow},
    {301, C::StepDown, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::BrightnessAxis, C::Slow},
    {302, C::Stop, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {303, C::SetDefault, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::BrightnessAxis, C::NoInterval},
    {304, C::Get, UVC_ROW_BRIGHTNESS, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {305, C::Set, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {400, C::OneShotAuto, UVC_ROW_FOCUS_AUTO, 0, C::AutoFocus, C::NoAxis, C::NoInterval},
    {401, C::StepUp, UVC_ROW_FOCUS, 0, C::NoAuto, C::FocusAxis, C::Fast},
    {402, C::StepDown, UVC_ROW_FOCUS, 0, C::NoAuto, C::FocusAxis, C::Fast},
    {403, C::Stop, UVC_ROW_FOCUS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {404, C::Get, UVC_ROW_FOCUS, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {405, C::Set, UVC_ROW_FOCUS, 0, C::AutoFocus, C::NoAxis, C::NoInterval},
    {502, C::ToggleRoll, UVC_ROW_ROLL, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {600, C::Get, UVC_ROW_ROLL, 180, C::NoAuto, C::NoAxis, C::NoInterval},
    {601, C::SetInRange, UVC_ROW_ROLL, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {607, C::Get, UVC_ROW_CONTRAST, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {608, C::Set, UVC_ROW_CONTRAST, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {612, C::Get, UVC_ROW_HUE, 36, C::NoAuto, C::NoAxis, C::NoInterval},
    {613, C::Set, UVC_ROW_HUE, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {617, C::Get, UVC_ROW_SATURATION, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {618, C::Set, UVC_ROW_SATURATION, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {622, C::Get, UVC_ROW_SHARPNESS, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {623, C::Set, UVC_ROW_SHARPNESS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {627, C::Get, UVC_ROW_GAMMA, 10, C::NoAuto, C::NoAxis, C::NoInterval},
    {628, C::Set, UVC_ROW_GAMMA, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {632, C::OneShotAuto, UVC_ROW_WHITE_BALANCE_AUTO, 0, C::AutoWhiteBalance, C::NoAxis, C::NoInterval},
    {633, C::Get, UVC_ROW_WHITE_BALANCE, 100, C::NoAuto, C::NoAxis, C::NoInterval},
    {634, C::Set, UVC_ROW_WHITE_BALANCE, 0, C::AutoWhiteBalance, C::NoAxis, C::NoInterval},
    {637, C::Get, UVC_ROW_BACKLIGHT, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {638, C::Set, UVC_ROW_BACKLIGHT, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {645, C::Get, UVC_ROW_POWER_LINE, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {646, C::Set, UVC_ROW_POWER_LINE, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {702, C::OneShotAuto, UVC_ROW_AE_MODE, 0, C::AutoExposure, C::NoAxis, C::NoInterval},
    {703, C::GetExposure, UVC_ROW_EXPOSURE, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {704, C::SetExposure, UVC_ROW_EXPOSURE, 0, C::AutoExposure, C::NoAxis, C::NoInterval},
    {705, C::GetPriority, UVC_ROW_AE_PRIORITY, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {706, C::SetPriority, UVC_ROW_AE_PRIORITY, 0, C::NoAuto, C::NoAxis, C::NoInterval},
};

} // namespace

const ClUvcCommand* ClUvcCommand::find(int code)
{
    for (const ClUvcCommand& c : g_commands) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

bool ClUvcCommand::isSigned(UvcControlRow row)
{
    return row == UVC_ROW_BRIGHTNESS || row == UVC_ROW_HUE;
}
