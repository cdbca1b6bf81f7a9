#ifndef USBDRIVERTYPES_H
#define USBDRIVERTYPES_H

#include <QMetaType>

// Picture area id of a picture request (1 to 4); what an area means belongs to the camera model.
enum eKINDRECTID : int {
    KIND_RECT_ID_1 = 1,
    KIND_RECT_ID_2 = 2,
    KIND_RECT_ID_3 = 3,
    KIND_RECT_ID_4 = 4,
};
Q_DECLARE_METATYPE(eKINDRECTID)

// Registers eKINDRECTID with the metatype system under its own name (idempotent).
int registerKindRectId();

// Result codes of the vendor-USB driver.
namespace UsbResult {
enum : int {
    Success = 0,
    Failure = -1,
    NotInitialised = -2,
    AlreadyOpen = -3,
    NoPicture = -4,
    NotFound = -6,
    BadCommand = -7,
    CommandFailed = -9,
    LibraryFailure = -10,
    DecodeFailed = -11,
    PictureFailed = -13,
    TransferError = -14,
    RetriesExhausted = -15,
    FormatError = -255,
};
}

// Camera command numbers executed by a presenter's CommandPresenter.
namespace CameraCmd {
enum : int {
    Picture = 100,
    Nop = 101,
    PictureBytes = 102,
    GetRectId = 103,
    SetRectId = 104,
    PictureHeight = 105,
    PictureWidth = 106,
    ModelName = 107,
    Versions = 108,
    Zoom = 200, // 200 to 202
    Iris = 300, // 300 to 303
    AutoFocus = 400,
    Focus = 401, // 401 to 403
    Rotation = 502,
    PosiNega = 503,
    ColorBW = 504,
    SlowShutter = 505,
    ImageMode = 506,
    MicroscopeMode = 507,
    RawBlock = 990,
};
}

#endif // USBDRIVERTYPES_H
