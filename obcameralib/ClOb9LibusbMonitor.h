#ifndef CLOB9LIBUSBMONITOR_H
#define CLOB9LIBUSBMONITOR_H

#include "Ob9Seams.h"

#include <atomic>
#include <mutex>
#include <thread>

struct libusb_context;
struct libusb_device;

// OB-9 arrivals and removals through libusb hot-plug, on a libusb context of the library's own with one event
// thread; configuration descriptors from sysfs.
class ClOb9LibusbMonitor : public AbsOb9UsbMonitor
{
public:
    explicit ClOb9LibusbMonitor(std::string sysRoot = "/sys");
    ~ClOb9LibusbMonitor() override;

    IOReturn start(Listener listener) override;
    void stop() override;
    std::vector<Ob9UsbDevice> devices() override;
    IOReturn configDescriptor(const Ob9UsbDevice& device, std::vector<uint8_t>* bytes) override;

private:
    static Ob9UsbDevice describe(libusb_device* device);
    void notify(bool arrived, libusb_device* device);
    void eventLoop();

    std::string m_sysRoot;
    libusb_context* m_ctx = nullptr;
    std::mutex m_mutex; // guards the listener
    Listener m_listener;
    bool m_registered = false;
    int m_handle = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

#endif // CLOB9LIBUSBMONITOR_H
