#ifndef OBCAMERALIBPRIVATE_H
#define OBCAMERALIBPRIVATE_H

#include "OBCameraLib.h"

#include "ClRunLoop.h"
#include "Ob9JpegDecoder.h"
#include "Ob9Seams.h"

#include <mutex>
#include <utility>
#include <vector>

// The state of one OBCameraLib object.
struct __attribute__((visibility("hidden"))) OBCameraLib::Private
{
    Private(Callback cb, void* ref, std::unique_ptr<Ob9Seams> s);

    // Hot-plug notices, on the run loop's thread.
    void onUsbEvent(bool arrived, uint32_t locationId);
    void addCall();
    void removeCall();

    IOReturn getControlInterface(const Ob9UsbDevice& device);
    IOReturn getAudioInterface();
    IOReturn openCapture();
    IOReturn startCapture(unsigned width, unsigned height);
    void stopCapture();
    void rollBack();
    void onFrame(const uint8_t* jpeg, size_t length);

    IOReturn sendControlRequest(Ob9UvcRequest& req);
    IOReturn setData(int value, int row);
    IOReturn getDataFor(int* out, uint8_t request, int row);
    IOReturn getInfo(int row, int* current, int* minimum, int* maximum);
    IOReturn setChecked(int row, int value);

    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    Callback callback;
    void* refcon;
    std::unique_ptr<Ob9Seams> seams;
    ClRunLoop loop;

    std::unique_ptr<AbsOb9Controls> videointerface; // the camera's controls; null while the camera is closed
    uint32_t audiointerfaceID = 0;
    Ob9CaptureNode videoDevice;
    std::unique_ptr<AbsOb9Capture> captureSession;
    bool captureRunning = false;
    uint32_t DeviceLocationID = 0;
    bool RemoveNotification = false; // removal of the open camera is watched

    std::mutex DataLock; // guards the frame fields below
    std::vector<uint8_t> pDataBuffer;
    uint64_t VideoWidth = 0;
    uint64_t VideoHeight = 0;
    uint64_t VideoLength = 0;
    bool VideoDataUpDate = false;
    bool VideoRun = false;

    bool haveTable = false;
    std::vector<std::pair<uint32_t, uint32_t>> pResolution_TBL;

    // Used on the capture thread only.
    Ob9JpegDecoder decoder;
    std::vector<uint8_t> scratch;
};

#endif // OBCAMERALIBPRIVATE_H
