/*
 * Finds the TRX5 receiver among the HID interfaces, opens its two ports and posts what changed,
 * all on the manager's run loop. Start-up and hot-plug events both go through gotNotification,
 * which debounces them into one delayed searchInterface. That search compares the candidates it
 * finds with the ports held, then opens ports, closes them or only reports. Port records are read
 * and replaced under portMutex, and closing an interface cancels it so blocked transfers return.
 * cleanup waits on portWake until activeCalls reaches zero before closing.
 */
#include "TAVOSRSManager.h"

#include "TAVOSRSManagerPrivate.h"

#include <algorithm>

extern "C" const char* const TAVOSRSTRX5CONNECTED = "TAVOSRSTRX5CONNECTED";
extern "C" const char* const TAVOSRSTRX5DISCONNECTED = "TAVOSRSTRX5DISCONNECTED";
extern "C" const char* const TAVOSRSTRX5DRIVERNOTINSTALLED = "TAVOSRSTRX5DRIVERNOTINSTALLED";
extern "C" const char* const TAVOOTHERHIDCHANGED = "TAVOOTHERHIDCHANGED";

namespace {

constexpr int kSearchDelayMs = 300;
constexpr uint8_t kHidClass = 3;
constexpr uint8_t kHidSubclass = 1;
constexpr uint16_t kTrx5Vendor = 2465;
constexpr uint16_t kTrx5Product = 1024;

// The first item of the report descriptor names the usage page: 06 05 FF is 0xFF05.
enum Candidate { NONE, PORT1, PORT2 };

// Reads the usage page from bytes 1 (low) and 2 (high): 06 05 FF gives PORT1 and 06 04 FF gives
// PORT2. Fewer than three bytes, or any other page, gives NONE.
Candidate candidateOf(const std::vector<uint8_t>& report)
{
    if (report.size() < 3 || report[2] != 0xFF)
        return NONE;
    if (report[1] == 0x05)
        return PORT1;
    if (report[1] == 0x04)
        return PORT2;
    return NONE;
}

} // namespace

TAVOSRSManager::Private::Private(TAVOSRSManager* o, std::unique_ptr<SrsSeams> s) : owner(o), seams(std::move(s)) {}

TAVOSRSManager::TAVOSRSManager() : TAVOSRSManager(SrsSeams::makeDefault()) {}

TAVOSRSManager::TAVOSRSManager(std::unique_ptr<SrsSeams> seams) : _pd(new Private(this, std::move(seams)))
{
    _pd->initPort();
}

TAVOSRSManager::~TAVOSRSManager()
{
    _pd->cleanup();
}

int TAVOSRSManager::fd() const
{
    return _pd->loop.fd();
}

int TAVOSRSManager::runFor(int ms)
{
    return _pd->loop.runFor(ms);
}

bool TAVOSRSManager::isAlive()
{
    std::lock_guard<std::mutex> lock(_pd->portMutex);
    // Both interfaces must be set; a receiver with only one port open counts as not alive.
    return _pd->port1.interface && _pd->port2.interface;
}

void TAVOSRSManager::Private::initPort()
{
    if (seams->hotplug) {
        AbsSrsHotplug* hotplug = seams->hotplug.get();
        // Runs on the loop's thread when the udev socket is readable; drain reads every queued
        // event, and only a real change schedules a search.
        loop.watchFd(hotplug->fd(), [this, hotplug] {
            if (hotplug->drain())
                gotNotification();
        });
    }
    // The first search, as for a change seen at the first turn of the loop.
    loop.post([this] { gotNotification(); });
}

// Ends every transfer, waits for the callers to leave and closes the ports.
void TAVOSRSManager::Private::cleanup()
{
    if (seams->hotplug)
        loop.unwatchFd(seams->hotplug->fd());
    // Drops a pending delayed search, which is tagged with this, so it cannot run while the
    // manager is being destroyed.
    loop.cancelTag(this);
    std::unique_lock<std::mutex> lock(portMutex);
    stopping = true;
    // Cancelling before the wait makes blocked transfers return early, so activeCalls can reach
    // zero instead of waiting out their time-outs.
    for (TSUSBPortRec* port : {&port1, &port2}) {
        if (port->interface)
            port->interface->cancel();
    }
    portWake.notify_all();
    // The wait releases portMutex while asleep, so callers that are leaving can take the lock.
    portWake.wait(lock, [this] { return activeCalls == 0; });
    lock.unlock();
    closePort(&port1);
    closePort(&port2);
}

void TAVOSRSManager::Private::gotNotification()
{
    // A burst of changes gives one search, 0.3 s after the last.
    if (searchPending)
        loop.cancelTag(this);
    searchPending = true;
    // Example: changes at 0, 100 and 200 ms each cancel the previous delayed search, leaving one
    // search at 500 ms.
    loop.postDelayed(
        kSearchDelayMs, [this] { searchInterface(); }, this);
}

void TAVOSRSManager::Private::post(const char* name)
{
    TAVONotificationCenter::defaultCenter().postNotification(name, owner);
}

void TAVOSRSManager::Private::searchInterface()
{
    searching = true;
    searchPending = false;

    const SrsHidInterface* candidate1 = nullptr;
    const SrsHidInterface* candidate2 = nullptr;
    // The candidate pointers below point into this local vector and stay valid only during this
    // call.
    const std::vector<SrsHidInterface> interfaces = seams->bus->hidInterfaces();
    for (const SrsHidInterface& hid : interfaces) {
        if (hid.interfaceClass != kHidClass || hid.interfaceSubClass != kHidSubclass || hid.vendorId != kTrx5Vendor
            || hid.productId != kTrx5Product)
            continue;
        std::vector<uint8_t> report;
        // A failed descriptor read ends the scan, keeping whatever candidates were found before
        // it.
        if (seams->bus->reportDescriptor(hid, &report) != kIOReturnSuccess)
            break;
        switch (candidateOf(report)) {
        case PORT1:
            candidate1 = &hid;
            break;
        case PORT2:
            candidate2 = &hid;
            break;
        case NONE:
            break;
        }
        // A later interface of the same kind replaces an earlier one until both kinds are found.
        if (candidate1 && candidate2)
            break;
    }

    // A snapshot of which ports are held. The decision below works from it without the lock,
    // because openPort and closePort take the lock themselves.
    bool open1, open2;
    {
        std::lock_guard<std::mutex> lock(portMutex);
        open1 = port1.interface != nullptr;
        open2 = port2.interface != nullptr;
    }
    if (open1) {
        // The receiver counts as gone only when both ports are held and neither candidate is
        // present. Any other case with port 1 held just reports another HID change.
        if (open2 && !candidate1 && !candidate2) {
            closePort(&port1);
            closePort(&port2);
            post(TAVOSRSTRX5DISCONNECTED);
        } else {
            post(TAVOOTHERHIDCHANGED);
        }
    } else if (!open2 && candidate1 && candidate2) {
        IOReturn rc = openPort(*candidate1, &port1);
        if (rc == kIOReturnSuccess)
            rc = openPort(*candidate2, &port2);
        if (rc == kIOReturnSuccess) {
            post(TAVOSRSTRX5CONNECTED);
        } else {
            closePort(&port1);
            closePort(&port2);
            post(TAVOSRSTRX5DRIVERNOTINSTALLED);
        }
    } else {
        post(TAVOOTHERHIDCHANGED);
    }
    searching = false;
}

IOReturn TAVOSRSManager::Private::openPort(const SrsHidInterface& hid, TSUSBPortRec* port)
{
    {
        std::lock_guard<std::mutex> lock(portMutex);
        if (port->interface)
            return kIOReturnSuccess;
    }
    IOReturn rc = kIOReturnError;
    // The device is marked owned before opening, so the HID driver detaching from its interfaces
    // is not taken as a change; "1-2:1.0" gives "1-2".
    if (seams->hotplug)
        seams->hotplug->ownDevice(hid.sysName.substr(0, hid.sysName.find(':')));
    std::shared_ptr<AbsSrsUsbPort> opened(seams->bus->open(hid, &rc).release());
    // An open that failed yet reported success becomes kIOReturnError, so callers never see
    // success without a port.
    if (!opened) {
        closePort(port);
        return rc == kIOReturnSuccess ? kIOReturnError : rc;
    }
    const SrsPipeInfo pipe = opened->pipe();
    {
        std::lock_guard<std::mutex> lock(portMutex);
        port->interface = opened;
        port->pipe = pipe;
        // The pipe interval, in milliseconds per SrsPipeInfo, is turned into seconds and raised to
        // at least pollInterval; an 8 ms interval gives 0.008.
        port->defaultTimeout = std::max(pipe.interval / 1000.0, pollInterval);
    }
    logLine("pipeOpen  pipeRef:%d  direction:%d  number:%d  transferType:%d  maxPacketSize:%d  interval:%d",
            pipe.pipeIndex, pipe.direction, pipe.number, pipe.transferType, pipe.maxPacketSize, pipe.interval);
    return kIOReturnSuccess;
}

void TAVOSRSManager::Private::closePort(TSUSBPortRec* port)
{
    std::shared_ptr<AbsSrsUsbPort> closing;
    SrsPipeInfo pipe;
    {
        std::lock_guard<std::mutex> lock(portMutex);
        // The interface is moved out and the record reset under the lock, so new callers see the
        // port closed at once.
        closing.swap(port->interface);
        pipe = port->pipe;
        // generation survives the reset and grows by one, so the record after each close differs
        // in generation from any earlier one.
        const uint64_t generation = port->generation + 1;
        *port = TSUSBPortRec();
        port->generation = generation;
    }
    portWake.notify_all();
    if (!closing)
        return;
    // A transfer still using the interface ends now; it lets go of its share when it returns.
    closing->cancel();
    // The port object is destroyed once every share is gone, which may happen after this line if a
    // transfer still holds one.
    closing.reset();
    logLine("pipeClose  pipeRef:%d  number:%d", pipe.pipeIndex, pipe.number);
}
