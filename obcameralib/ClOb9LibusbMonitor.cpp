/*
 * Watches for USB devices of one vendor and product pair through libusb and reports their arrivals
 * and removals. start() stores the listener, registers a hot-plug callback and runs an event
 * thread that drives it; stop() clears the listener, ends the thread and removes the callback, in
 * that order. Each event becomes the device's location id and goes to the listener under the lock,
 * so once stop() clears the listener no later event reaches it. devices() lists the matching
 * devices present now, and configDescriptor() reads a device's first configuration descriptor from
 * files under the given sysfs root.
 */
#include "ClOb9LibusbMonitor.h"

#include "ClIoReturnMap.h"
#include "Ob9Location.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <libusb.h>

namespace {
constexpr uint16_t kOb9Vendor = 0x09A1;
constexpr uint16_t kOb9Product = 0x001F;
constexpr size_t kDeviceDescriptorLength = 18;
} // namespace

ClOb9LibusbMonitor::ClOb9LibusbMonitor(std::string sysRoot) : m_sysRoot(std::move(sysRoot))
{
    // A failed init leaves the context null; start() and devices() check for it, and the
    // destructor exits only a context it has.
    if (libusb_init(&m_ctx) != LIBUSB_SUCCESS)
        m_ctx = nullptr;
}

ClOb9LibusbMonitor::~ClOb9LibusbMonitor()
{
    stop();
    if (m_ctx)
        libusb_exit(m_ctx);
}

Ob9UsbDevice ClOb9LibusbMonitor::describe(libusb_device* device)
{
    uint8_t ports[7];
    // On error the count is zero or negative, and the returned info keeps its empty location and
    // name.
    const int count = libusb_get_port_numbers(device, ports, sizeof ports);
    const uint8_t bus = libusb_get_bus_number(device);
    Ob9UsbDevice info;
    if (count > 0) {
        info.locationId = Ob9Location::fromPorts(bus, ports, count);
        info.sysName = Ob9Location::sysName(bus, ports, count);
    }
    return info;
}

void ClOb9LibusbMonitor::notify(bool arrived, libusb_device* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The listener is called with the lock held, so it must not call start() or stop() on this
    // monitor, which take the same lock.
    if (m_listener)
        m_listener(arrived, describe(device).locationId);
}

IOReturn ClOb9LibusbMonitor::start(Listener listener)
{
    if (!m_ctx)
        return kIOReturnError;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = std::move(listener);
    }
    // The listener stays stored even when hot-plug is unsupported or registration fails.
    if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
        return kIOReturnUnsupported;
    libusb_hotplug_callback_handle handle = 0;
    // With ENUMERATE the cameras already present are told at once, from inside the registration.
    const int rc = libusb_hotplug_register_callback(
        m_ctx, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT, LIBUSB_HOTPLUG_ENUMERATE,
        kOb9Vendor, kOb9Product, LIBUSB_HOTPLUG_MATCH_ANY,
        [](libusb_context*, libusb_device* device, libusb_hotplug_event event, void* user) {
            // Runs on the event thread, or on the caller's thread during registration; returning 0
            // keeps the callback registered.
            static_cast<ClOb9LibusbMonitor*>(user)->notify(event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, device);
            return 0;
        },
        this, &handle);
    if (rc != LIBUSB_SUCCESS)
        return ClIoReturnMap::fromLibusb(rc);
    m_handle = handle;
    m_registered = true;
    // Reset before the thread starts, so a monitor stopped earlier can start again.
    m_stop = false;
    m_thread = std::thread(&ClOb9LibusbMonitor::eventLoop, this);
    return kIOReturnSuccess;
}

void ClOb9LibusbMonitor::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = nullptr;
    }
    if (m_thread.joinable()) {
        // The flag is set before the interrupt so that the woken loop sees it and ends; without
        // the interrupt the loop would sleep out its one-second time-out first.
        m_stop = true;
        libusb_interrupt_event_handler(m_ctx);
        m_thread.join();
    }
    if (m_registered) {
        libusb_hotplug_deregister_callback(m_ctx, m_handle);
        m_registered = false;
    }
}

void ClOb9LibusbMonitor::eventLoop()
{
    while (!m_stop.load()) {
        timeval tv{1, 0};
        libusb_handle_events_timeout_completed(m_ctx, &tv, nullptr);
    }
}

std::vector<Ob9UsbDevice> ClOb9LibusbMonitor::devices()
{
    std::vector<Ob9UsbDevice> found;
    if (!m_ctx)
        return found;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_ctx, &list);
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(list[i], &desc) != LIBUSB_SUCCESS)
            continue;
        if (desc.idVendor == kOb9Vendor && desc.idProduct == kOb9Product) {
            const Ob9UsbDevice info = describe(list[i]);
            if (!info.sysName.empty())
                found.push_back(info);
        }
    }
    // A negative count is an error with no list to free; passing 1 also drops the list's
    // references on the devices.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return found;
}

// sysfs keeps the descriptors the kernel read at enumeration: the device descriptor, then each configuration.
IOReturn ClOb9LibusbMonitor::configDescriptor(const Ob9UsbDevice& device, std::vector<uint8_t>* bytes)
{
    std::ifstream file(m_sysRoot + "/bus/usb/devices/" + device.sysName + "/descriptors", std::ios::binary);
    if (!file)
        return kIOReturnNoDevice;
    const std::vector<uint8_t> all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (all.size() < kDeviceDescriptorLength + 4)
        return kIOReturnError;
    // Bytes 2 and 3 of the configuration descriptor hold its total length, low byte first: 0x22
    // then 0x00 gives 34.
    const size_t total = all[kDeviceDescriptorLength + 2] | (all[kDeviceDescriptorLength + 3] << 8);
    const size_t available = all.size() - kDeviceDescriptorLength;
    // A file shorter than that total yields only the bytes it has.
    bytes->assign(all.begin() + kDeviceDescriptorLength,
                  all.begin() + kDeviceDescriptorLength + std::min(total, available));
    return kIOReturnSuccess;
}
