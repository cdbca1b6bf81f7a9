/*
 * Turns presenter codes into data. A fixed table gives each code a command kind, a control row,
 * the step a read reports, an automatic mode, a step axis and a repeat interval. find looks a code
 * up by scanning the table, and isSigned names the rows whose raw values are signed 16-bit.
 */
#include "ClUvcCommand.h"

#include "UvcPresenterCode.h"

namespace {

using C = ClUvcCommand;
namespace P = UvcPresenterCode;

// Columns follow the struct: code, kind, row, step, automatic, axis, interval. Only step entries
// carry an interval, and only they, plus BrightnessDefault, carry an axis. BrightnessDefault
// shares BrightnessAxis, so it resets the same stored position that brightness steps move. Set
// entries with an automatic mode turn that mode off before writing. Get entries carry the step a
// read reports, e.g. 180 for roll, 36 for hue, 100 for white balance.
const ClUvcCommand kCommands[] = {
    {P::ZoomStepDown, C::StepDown, UVC_ROW_ZOOM, 0, C::NoAuto, C::ZoomAxis, C::Fast},
    {P::ZoomStepUp, C::StepUp, UVC_ROW_ZOOM, 0, C::NoAuto, C::ZoomAxis, C::Fast},
    {P::ZoomStop, C::Stop, UVC_ROW_ZOOM, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::ZoomGet, C::Get, UVC_ROW_ZOOM, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::ZoomSet, C::Set, UVC_ROW_ZOOM, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::BrightnessStepUp, C::StepUp, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::BrightnessAxis, C::Slow},
    {P::BrightnessStepDown, C::StepDown, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::BrightnessAxis, C::Slow},
    {P::BrightnessStop, C::Stop, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::BrightnessDefault, C::SetDefault, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::BrightnessAxis, C::NoInterval},
    {P::BrightnessGet, C::Get, UVC_ROW_BRIGHTNESS, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::BrightnessSet, C::Set, UVC_ROW_BRIGHTNESS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::FocusAuto, C::OneShotAuto, UVC_ROW_FOCUS_AUTO, 0, C::AutoFocus, C::NoAxis, C::NoInterval},
    {P::FocusStepUp, C::StepUp, UVC_ROW_FOCUS, 0, C::NoAuto, C::FocusAxis, C::Fast},
    {P::FocusStepDown, C::StepDown, UVC_ROW_FOCUS, 0, C::NoAuto, C::FocusAxis, C::Fast},
    {P::FocusStop, C::Stop, UVC_ROW_FOCUS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::FocusGet, C::Get, UVC_ROW_FOCUS, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::FocusSet, C::Set, UVC_ROW_FOCUS, 0, C::AutoFocus, C::NoAxis, C::NoInterval},
    {P::RollToggle, C::ToggleRoll, UVC_ROW_ROLL, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::RollGet, C::Get, UVC_ROW_ROLL, 180, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::RollSet, C::SetInRange, UVC_ROW_ROLL, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::ContrastGet, C::Get, UVC_ROW_CONTRAST, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::ContrastSet, C::Set, UVC_ROW_CONTRAST, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::HueGet, C::Get, UVC_ROW_HUE, 36, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::HueSet, C::Set, UVC_ROW_HUE, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::SaturationGet, C::Get, UVC_ROW_SATURATION, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::SaturationSet, C::Set, UVC_ROW_SATURATION, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::SharpnessGet, C::Get, UVC_ROW_SHARPNESS, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::SharpnessSet, C::Set, UVC_ROW_SHARPNESS, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::GammaGet, C::Get, UVC_ROW_GAMMA, 10, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::GammaSet, C::Set, UVC_ROW_GAMMA, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::WhiteBalanceAuto, C::OneShotAuto, UVC_ROW_WHITE_BALANCE_AUTO, 0, C::AutoWhiteBalance, C::NoAxis, C::NoInterval},
    {P::WhiteBalanceGet, C::Get, UVC_ROW_WHITE_BALANCE, 100, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::WhiteBalanceSet, C::Set, UVC_ROW_WHITE_BALANCE, 0, C::AutoWhiteBalance, C::NoAxis, C::NoInterval},
    {P::BacklightGet, C::Get, UVC_ROW_BACKLIGHT, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::BacklightSet, C::Set, UVC_ROW_BACKLIGHT, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::PowerLineGet, C::Get, UVC_ROW_POWER_LINE, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::PowerLineSet, C::Set, UVC_ROW_POWER_LINE, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::ExposureAuto, C::OneShotAuto, UVC_ROW_AE_MODE, 0, C::AutoExposure, C::NoAxis, C::NoInterval},
    {P::ExposureGet, C::GetExposure, UVC_ROW_EXPOSURE, 1, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::ExposureSet, C::SetExposure, UVC_ROW_EXPOSURE, 0, C::AutoExposure, C::NoAxis, C::NoInterval},
    {P::PriorityGet, C::GetPriority, UVC_ROW_AE_PRIORITY, 0, C::NoAuto, C::NoAxis, C::NoInterval},
    {P::PrioritySet, C::SetPriority, UVC_ROW_AE_PRIORITY, 0, C::NoAuto, C::NoAxis, C::NoInterval},
};

} // namespace

// Linear scan in table order; if a code appeared twice, only its first entry would ever be found.
const ClUvcCommand* ClUvcCommand::find(int code)
{
    for (const ClUvcCommand& c : kCommands) {
        if (c.code == code)
            return &c;
    }
    // An unknown code makes commandPresenter return false without touching the camera.
    return nullptr;
}

bool ClUvcCommand::isSigned(UvcControlRow row)
{
    // Every other row is treated as unsigned.
    return row == UVC_ROW_BRIGHTNESS || row == UVC_ROW_HUE;
}
