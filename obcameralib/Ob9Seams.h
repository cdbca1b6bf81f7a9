#ifndef OB9SEAMS_H
#define OB9SEAMS_H

#include "TavoIOReturn.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The platform under OBCameraLib, in the camera's own terms. The real seams use libusb (arrival, removal,
// descriptors) and V4L2 (capture, controls); tests and the simulated example use a simulated OB-9.

// One OB-9 on the bus.
struct Ob9UsbDevice
{
    uint32_t locationId = 0; // bus << 24, then one nibble per port from bit 20 down
    std::string sysName;     // the device's sysfs name, "<bus>-<port>.<port>..."
};

// Arrival and removal of OB-9 cameras, and their configuration descriptors.
class AbsOb9UsbMonitor
{
public:
    using Listener = std::function<void(bool arrived, uint32_t locationId)>;
    virtual ~AbsOb9UsbMonitor() = default;

    // Reports every OB-9 already present as arrived, then arrivals and removals, from any thread, until stop().
    virtual IOReturn start(Listener listener) = 0;
    // After this returns the listener is never called again.
    virtual void stop() = 0;
    // The OB-9 cameras present now, in bus order.
    virtual std::vector<Ob9UsbDevice> devices() = 0;
    // The raw bytes of configuration descriptor 0 (from its 9-byte header through its total length).
    virtual IOReturn configDescriptor(const Ob9UsbDevice& device, std::vector<uint8_t>* bytes) = 0;
};

// One UVC class request of the VideoControl interface, byte for byte.
struct Ob9UvcRequest
{
    uint8_t bmRequestType = 0; // 0x21 set, 0xA1 get
    uint8_t bRequest = 0;      // 0x01 SET_CUR, 0x81 GET_CUR, 0x82 GET_MIN, 0x83 GET_MAX
    uint16_t wValue = 0;       // selector << 8
    uint16_t wIndex = 0;       // unit << 8
    uint16_t wLength = 0;
    uint8_t* data = nullptr;
};

// The camera's UVC controls.
class AbsOb9Controls
{
public:
    virtual ~AbsOb9Controls() = default;
    virtual IOReturn request(Ob9UvcRequest& req) = 0;
};

// The camera's video stream: Motion-JPEG frames of the chosen size.
class AbsOb9Capture
{
public:
    // One compressed frame; called on the capture's own thread.
    using FrameSink = std::function<void(const uint8_t* jpeg, size_t length)>;
    virtual ~AbsOb9Capture() = default;

    virtual IOReturn start(unsigned width, unsigned height, FrameSink sink) = 0;
    // After this returns the sink is never called again.
    virtual void stop() = 0;
    // The size of the stream's format.
    virtual IOReturn currentSize(unsigned* width, unsigned* height) = 0;
};

// A capture node of the system.
struct Ob9CaptureNode
{
    std::string path;        // "/dev/videoN"
    uint32_t locationId = 0; // of the USB device it belongs to; 0 when not on USB
};

// The video devices: capture nodes, their controls and their streams; the names of the sound devices.
class AbsOb9VideoSystem
{
public:
    virtual ~AbsOb9VideoSystem() = default;
    virtual std::vector<Ob9CaptureNode> captureNodes() = 0;
    virtual std::unique_ptr<AbsOb9Controls> openControls(const Ob9CaptureNode& node, IOReturn* why) = 0;
    virtual std::unique_ptr<AbsOb9Capture> openCapture(const Ob9CaptureNode& node, IOReturn* why) = 0;
    // Sound devices as (id, name).
    virtual std::vector<std::pair<uint32_t, std::string>> audioDevices() = 0;
};

struct Ob9Seams
{
    std::unique_ptr<AbsOb9UsbMonitor> monitor;
    std::unique_ptr<AbsOb9VideoSystem> video;
    // Diagnostic lines; standard error when empty.
    std::function<void(const std::string&)> log;

    // The real platform: libusb and V4L2.
    static std::unique_ptr<Ob9Seams> makeDefault();
};

#endif // OB9SEAMS_H
