#ifndef OBCAMERALIB_H
#define OBCAMERALIB_H

// OBCameraLib: capture and control of the TAVO OB-9 USB camera (USB 09a1:001f).
//
// Callbacks reach the host on the thread that made the object, while that thread drives the object's run loop:
// put fd() into the host's poll() (or a QSocketNotifier) and call runFor(0) when it is readable, or call
// runFor(ms) from a loop of the host's own. Every operation returns an IOReturn (TavoIOReturn.h); 0 is success.
//
// Make every call (OpenOB_9, CloseOB_9, the getters and setters, runFor, the destructor) on the thread that made
// the object: the run loop works on the same state without a lock, so a call from another thread races with it.
// A host whose other threads need the camera posts the work to that thread.

#include "TavoIOReturn.h"

#include <memory>

#define OBCAMERALIB_EXPORT __attribute__((visibility("default")))

// Returned by OpenOB_9 while the camera is already open.
constexpr IOReturn kOBCameraLibAlreadyOpen = IOReturn(int32_t(0xE3FF8001u));

// The camera's UVC controls, rows of {unit, selector, size in bytes}: camera terminal unit 1, processing unit 2,
// extension unit 3. Row 0 focus, 1 autofocus, 2 zoom, 3 backlight compensation, 4 brightness, 5 power-line
// frequency, 6 sharpness, 7 gamma, 8 white-balance temperature, 9 automatic white balance, 10 and 11
// extension-unit controls 1 and 10.
extern "C" OBCAMERALIB_EXPORT const int32_t uvc_controls[12][3];

struct Ob9Seams;

class OBCAMERALIB_EXPORT OBCameraLib
{
public:
    // Arrival (added 1) and removal (added 0) of the camera.
    typedef void (*Callback)(void* refcon, int added);

    // Arms the arrival notice; a camera already present is reported 0.5 s after the first run-loop turn.
    OBCameraLib(Callback callback, void* refcon);
    // Tests and simulations: the object works on the given platform seams.
    OBCameraLib(Callback callback, void* refcon, std::unique_ptr<Ob9Seams> seams);
    ~OBCameraLib();
    OBCameraLib(const OBCameraLib&) = delete;
    OBCameraLib& operator=(const OBCameraLib&) = delete;

    // The run loop of the thread that made the object.
    int fd() const;
    int runFor(int ms);

    IOReturn OpenOB_9();
    // The MJPEG frame sizes: table[0] is the count, then count pairs of width and height (4 + 8 * count bytes).
    // The caller sets table[0]; a count that differs from the camera's answers kIOReturnNoSpace with the
    // camera's count written to table[0], so the host can allocate and call again.
    IOReturn GetResolutionList(uint32_t* table);
    IOReturn GetResolution(unsigned* width, unsigned* height);
    IOReturn SetResolution(unsigned width, unsigned height);
    // Copies the newest frame (bytes A, R, G, B per pixel, rows of width * 4 bytes) into buffer, which holds
    // capacity bytes. kIOReturnNotReady when no new frame came; kIOReturnNoSpace (width and height written, the
    // frame kept) when it does not fit.
    IOReturn GetImage(char* buffer, size_t capacity, unsigned* width, unsigned* height);
    IOReturn GetFocus(int* current);
    IOReturn GetZoom(int* current);
    IOReturn GetBrightness(int* current);
    IOReturn GetFocusInfo(int* current, int* minimum, int* maximum);
    IOReturn GetZoomInfo(int* current, int* minimum, int* maximum);
    IOReturn GetBrightnessInfo(int* current, int* minimum, int* maximum);
    IOReturn SetFocus(int value);
    IOReturn SetZoom(int value);
    IOReturn SetBrightness(int value);
    IOReturn GetAutoFocus(char* on);
    IOReturn SetAutoFocus(char on);
    IOReturn CloseOB_9();

    // Not offered by the camera: each answers kIOReturnUnsupported, getters zero their outputs first.
    IOReturn GetAutoWhiteBalance(char* on);
    IOReturn SetAutoWhiteBalance(char on);
    IOReturn GetWhiteBalance(int* current);
    IOReturn GetWhiteBalanceInfo(int* current, int* minimum, int* maximum);
    IOReturn SetWhiteBalance(int value);
    IOReturn GetSharpnes(int* current);
    IOReturn GetSharpnesInfo(int* current, int* minimum, int* maximum);
    IOReturn SetSharpnes(int value);
    IOReturn GetGamma(int* current);
    IOReturn GetGammaInfo(int* current, int* minimum, int* maximum);
    IOReturn SetGamma(int value);
    IOReturn GetMute(char* on);
    IOReturn SetMute(char on);
    IOReturn GetVolume(int* current);
    IOReturn GetVolumeInfo(int* current, int* minimum, int* maximum);
    IOReturn SetVolume(int value);
    IOReturn GetFrequency(int* current);
    IOReturn SetFrequency(int value);
    IOReturn GetBacklight(char* on);
    IOReturn SetBacklight(char on);
    IOReturn GetRotation(char* on);
    IOReturn SetRotation(char on);
    IOReturn GetLED(char* on);
    IOReturn SetLED(char on);

    struct Private;

private:
    std::unique_ptr<Private> d;
};

#endif // OBCAMERALIB_H
