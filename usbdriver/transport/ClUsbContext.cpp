/*
 * Owns the process-wide libusb context, a lazily started thread that pumps libusb events, and a
 * table of removal watches fed by one hot-plug callback. addWatch starts the thread, registers the
 * callback on first need and stores the watch under a fresh handle. The event thread then reaches
 * deviceLeft, which walks the table under the same mutex unwatchDevice takes. The destructor stops
 * the thread before deregistering and exiting libusb.
 */
#include "ClUsbContext.h"

#include <QDebug>

#include <libusb.h>

ClUsbContext* ClUsbContext::instance()
{
    // A function-local static: built on the first call and destroyed at process exit.
    static ClUsbContext l_holder;
    return &l_holder;
}

ClUsbContext::ClUsbContext()
{
    initResult = libusb_init(&ctx);
    if (initResult != LIBUSB_SUCCESS) {
        qWarning("usbdriver: libusb_init failed: %s", libusb_error_name(initResult));
        // Nulling ctx turns later calls into no-ops or zero handles, while initResult keeps the
        // error.
        ctx = nullptr;
    }
}

ClUsbContext::~ClUsbContext()
{
    stopEventThread();
    if (ctx) {
        if (hotplugRegistered)
            libusb_hotplug_deregister_callback(ctx, hotplugHandle);
        libusb_exit(ctx);
    }
}

void ClUsbContext::setLogLevel(int level)
{
    if (ctx)
        libusb_set_option(ctx, LIBUSB_OPTION_LOG_LEVEL, level);
}

int ClUsbContext::hotplugCallback(libusb_context*, libusb_device* device, int event, void* user)
{
    if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT)
        static_cast<ClUsbContext*>(user)->deviceLeft(device);
    // Returning 0 keeps the callback registered; a nonzero value would make libusb drop it.
    return 0; // stay registered
}

void ClUsbContext::deviceLeft(libusb_device* device)
{
    // The callbacks only post work, so they run under the lock: unwatchDevice then waits for them.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = watches.begin(); it != watches.end();) {
        // Any-device watches fire on every departure and stay. Device watches fire once and are
        // erased.
        if (!it->second.device) {
            if (it->second.onLeft)
                it->second.onLeft();
            ++it;
        } else if (it->second.device == device) {
            auto onLeft = std::move(it->second.onLeft);
            // erase returns the next iterator, so the loop goes on without touching the removed
            // entry.
            it = watches.erase(it);
            if (onLeft)
                onLeft();
        } else {
            ++it;
        }
    }
}

bool ClUsbContext::ensureHotplugLocked()
{
    if (hotplugRegistered)
        return true;
    if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        qWarning(
            "usbdriver: this libusb has no hot-plug support; unplugged cameras are noticed on their next transfer");
        return false;
    }
    libusb_hotplug_callback_handle handle = 0;
    const int rc = libusb_hotplug_register_callback(
        ctx, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT, LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY,
        LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
        [](libusb_context* c, libusb_device* d, libusb_hotplug_event e, void* u) {
            return ClUsbContext::hotplugCallback(c, d, e, u);
        },
        this, &handle);
    // hotplugRegistered stays false here, so the next watch tries to register again.
    if (rc != LIBUSB_SUCCESS) {
        qWarning("usbdriver: hot-plug registration failed: %s", libusb_error_name(rc));
        return false;
    }
    hotplugHandle = handle;
    hotplugRegistered = true;
    return true;
}

int ClUsbContext::watchDevice(libusb_device* device, std::function<void()> onLeft)
{
    // A null device yields 0 here rather than becoming an any-device watch.
    return device ? addWatch(device, std::move(onLeft)) : 0;
}

int ClUsbContext::watchAnyDevice(std::function<void()> onLeft)
{
    return addWatch(nullptr, std::move(onLeft));
}

int ClUsbContext::addWatch(libusb_device* device, std::function<void()> onLeft)
{
    if (!ctx)
        return 0;
    startEventThread();
    std::lock_guard<std::mutex> lock(mutex);
    if (!ensureHotplugLocked())
        return 0;
    // Handles start at 1 and only grow, so 0 never names a watch.
    const int handle = nextHandle++;
    watches[handle] = Watch{device, std::move(onLeft)};
    return handle;
}

void ClUsbContext::unwatchDevice(int handle)
{
    if (handle == 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    watches.erase(handle);
}

void ClUsbContext::eventLoop()
{
    while (!stopRequested.load()) {
        // The one-second timeout bounds how long the loop takes to see stopRequested, even without
        // an interrupt.
        timeval tv{1, 0};
        libusb_handle_events_timeout_completed(ctx, &tv, nullptr);
    }
}

void ClUsbContext::startEventThread()
{
    if (!ctx)
        return;
    std::lock_guard<std::mutex> threadLock(threadMutex);
    if (!eventThread.joinable()) {
        // Reset so that a thread started after a stop does not exit at once.
        stopRequested = false;
        eventThread = std::thread(&ClUsbContext::eventLoop, this);
    }
}

void ClUsbContext::stopEventThread()
{
    std::lock_guard<std::mutex> threadLock(threadMutex);
    if (!eventThread.joinable())
        return;
    stopRequested = true;
    // Wakes the handler blocked in the event call, so join does not wait out the timeout.
    libusb_interrupt_event_handler(ctx);
    eventThread.join();
}

bool ClUsbContext::eventThreadRunning()
{
    std::lock_guard<std::mutex> threadLock(threadMutex);
    return eventThread.joinable();
}
