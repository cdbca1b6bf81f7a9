#include "TAVOSRSManager.h"

#include "TAVOSRSManagerPrivate.h"

#include <algorithm>
#include <chrono>
#include <cmath>

IOReturn TAVOSRSManager::writeData(const char* data, unsigned size, unsigned timeoutMs, bool wait)
{
    // The pipe only reads from the buffer on a write.
    return _pd->transferData(true, const_cast<char*>(data), size, timeoutMs, wait);
}

IOReturn TAVOSRSManager::readData(char* buffer, unsigned size, unsigned timeoutMs, bool wait)
{
    return _pd->transferData(false, buffer, size, timeoutMs, wait);
}

IOReturn TAVOSRSManager::Private::transferData(bool write, char* buffer, unsigned size, unsigned timeoutMs, bool wait)
{
    if (!buffer && size)
        return kIOReturnBadArgument;
    {
        // The destructor waits until every caller has left.
        std::lock_guard<std::mutex> lock(portMutex);
        ++activeCalls;
    }
    const IOReturn rc = transferCounted(write, buffer, size, timeoutMs, wait);
    std::lock_guard<std::mutex> lock(portMutex);
    --activeCalls;
    portWake.notify_all();
    return rc;
}

IOReturn TAVOSRSManager::Private::transferCounted(bool write, char* buffer, unsigned size, unsigned timeoutMs,
                                                  bool wait)
{
    logLine("%s  len:%u  timeout:%ums  wait:%s", write ? "write" : "read", size, timeoutMs, wait ? "YES" : "NO");
    if (write)
        logBytes("  OUT DATA :", buffer, size);

    uint8_t direction;
    double timeout;
    {
        std::lock_guard<std::mutex> lock(portMutex);
        // A write goes by port 1's direction, a read by port 2's.
        direction = write ? port1.pipe.direction : port2.pipe.direction;
        const TSUSBPortRec& port = direction == 1 ? port2 : port1;
        timeout = std::max(port.defaultTimeout, timeoutMs / 1000.0);
    }

    IOReturn rc = dataReadWrite(direction, buffer, size, timeout);
    if (rc == kIOReturnBusy && wait) {
        for (double remaining = timeout; remaining >= pollInterval; remaining -= pollInterval) {
            if (waitStopped(pollInterval))
                break;
            rc = dataReadWrite(direction, buffer, size, timeout);
            if (rc != kIOReturnBusy)
                break;
        }
    }
    // The receiver went away, whether or not its removal was heard: a search on the manager's thread finds out.
    if (rc == kIOReturnNoDevice)
        loop.post([this] { gotNotification(); });

    logLine("  result:%08Xh", static_cast<unsigned>(rc));
    if (!write && rc == kIOReturnSuccess)
        logBytes("  IN DATA  :", buffer, size);
    return rc;
}

// True when the manager is being destroyed; otherwise after the given seconds.
bool TAVOSRSManager::Private::waitStopped(double seconds)
{
    std::unique_lock<std::mutex> lock(portMutex);
    return portWake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
}

IOReturn TAVOSRSManager::Private::dataReadWrite(uint8_t direction, char* buffer, unsigned size, double timeout)
{
    TSUSBPortRec& port = direction == 1 ? port2 : port1;
    std::shared_ptr<AbsSrsUsbPort> interface;
    uint64_t generation;
    double seconds;
    {
        // The busy flag is tested and taken in one step: one transfer per port.
        std::lock_guard<std::mutex> lock(portMutex);
        if (!port.interface || stopping)
            return kIOReturnNotOpen;
        if (port.busy)
            return kIOReturnBusy;
        port.busy = true;
        port.done = false;
        port.transferred = 0;
        port.buffer = buffer;
        port.size = size;
        port.timeout = timeout > 0 ? timeout : port.defaultTimeout;
        seconds = port.timeout;
        interface = port.interface;
        generation = port.generation;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    uint32_t moved = 0;
    const uint32_t ms = static_cast<uint32_t>(std::ceil(seconds * 1000.0));
    IOReturn rc = interface->transfer(reinterpret_cast<uint8_t*>(buffer), size, ms, &moved);
    if (rc == kIOReturnAborted)
        rc = kIOReturnNotResponding;
    if (rc == kIOReturnSuccess && moved < size) {
        // Short: nothing more is asked of the pipe, so the time-out ends the transfer. Closing or stopping ends
        // the wait early.
        std::unique_lock<std::mutex> lock(portMutex);
        portWake.wait_until(lock, deadline, [&] { return stopping || port.generation != generation; });
        rc = kIOReturnNotResponding;
    }
    interface.reset();

    std::lock_guard<std::mutex> lock(portMutex);
    if (port.generation == generation) {
        port.transferred = moved;
        port.result = rc;
        port.done = true;
        port.busy = false;
    }
    portWake.notify_all();
    return rc;
}
