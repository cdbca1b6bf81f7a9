#ifndef UVCPRESENTERCODE_H
#define UVCPRESENTERCODE_H

// The presenter codes of the maker's UVC cameras: what ClUvcDriver::commandPresenter executes (ClUvcCommand's
// table says how) and what the settings back ends and the camera controls send.
namespace UvcPresenterCode {
enum : int {
    ZoomStepDown = 200, // "WIDE"
    ZoomStepUp = 201,   // "TELE"
    ZoomStop = 202,
    ZoomGet = 203,
    ZoomSet = 204,
    BrightnessStepUp = 300,   // "OPEN"
    BrightnessStepDown = 301, // "CLOSE"
    BrightnessStop = 302,
    BrightnessDefault = 303,
    BrightnessGet = 304,
    BrightnessSet = 305,
    FocusAuto = 400,
    FocusStepUp = 401,   // "NEAR"
    FocusStepDown = 402, // "FAR"
    FocusStop = 403,
    FocusGet = 404,
    FocusSet = 405,
    RollToggle = 502,
    RollGet = 600,
    RollSet = 601,
    ContrastGet = 607,
    ContrastSet = 608,
    HueGet = 612,
    HueSet = 613,
    SaturationGet = 617,
    SaturationSet = 618,
    SharpnessGet = 622,
    SharpnessSet = 623,
    GammaGet = 627,
    GammaSet = 628,
    WhiteBalanceAuto = 632,
    WhiteBalanceGet = 633,
    WhiteBalanceSet = 634,
    BacklightGet = 637,
    BacklightSet = 638,
    PowerLineGet = 645,
    PowerLineSet = 646,
    ExposureAuto = 702,
    ExposureGet = 703,
    ExposureSet = 704,
    PriorityGet = 705, // auto-exposure priority: the low-light mode
    PrioritySet = 706,
};
} // namespace UvcPresenterCode

#endif // UVCPRESENTERCODE_H
