#ifndef CLUSBCONTEXT_H
#define CLUSBCONTEXT_H

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

struct libusb_context;
struct libusb_device;

// The one libusb context of the process, with the event thread that delivers hot-plug callbacks.
// Made on first use and kept until the process ends; every libusb user of the viewer goes through it.
class ClUsbContext
{
public:
    static ClUsbContext* instance();

    ClUsbContext(const ClUsbContext&) = delete;
    ClUsbContext& operator=(const ClUsbContext&) = delete;

    // Null when libusb failed to start; initError() then holds libusb's error code.
    libusb_context* context() const { return ctx; }
    bool isValid() const { return ctx != nullptr; }
    int initError() const { return initResult; }

    // libusb's log level (0 none ... 4 debug).
    void setLogLevel(int level);

    // Calls onLeft once, from the event thread, when this device leaves the bus. onLeft must not block.
    // Returns a handle for unwatchDevice, or 0 when hot-plug notices are not available.
    int watchDevice(libusb_device* device, std::function<void()> onLeft);
    // The "device left" watch for any device: onLeft is called, from the event thread, each time a USB device of
    // any vendor leaves the bus, until unwatchDevice. onLeft must not block. 0 when hot-plug notices are not
    // available.
    int watchAnyDevice(std::function<void()> onLeft);
    // After this returns the callback of that handle is never called again.
    void unwatchDevice(int handle);

    bool eventThreadRunning();
    // Starts the event thread when it is not running (watchDevice does this itself).
    void startEventThread();
    // Stops and joins the event thread; a later watch starts it again.
    void stopEventThread();

private:
    ClUsbContext();
    ~ClUsbContext();

    struct Watch
    {
        libusb_device* device; // null: any device, kept after a call
        std::function<void()> onLeft;
    };

    int addWatch(libusb_device* device, std::function<void()> onLeft);

    bool ensureHotplugLocked();
    void eventLoop();
    void deviceLeft(libusb_device* device);
    static int hotplugCallback(libusb_context* ctx, libusb_device* device, int event, void* user);

    libusb_context* ctx = nullptr;
    int initResult = 0;

    std::mutex mutex;       // guards watches, nextHandle and the hot-plug registration
    std::mutex threadMutex; // guards starting and stopping the event thread
    std::map<int, Watch> watches;
    int nextHandle = 1;
    bool hotplugRegistered = false;
    int hotplugHandle = 0;

    std::thread eventThread;
    std::atomic<bool> stopRequested{false};
};

#endif // CLUSBCONTEXT_H
