#ifndef TAVOSRSMANAGERPRIVATE_H
#define TAVOSRSMANAGERPRIVATE_H

#include "TAVOSRSManager.h"

#include "ClRunLoop.h"
#include "SrsSeams.h"

#include <condition_variable>
#include <mutex>
#include <string>

// One port of the receiver.
struct TSUSBPortRec
{
    std::shared_ptr<AbsSrsUsbPort> interface; // null while the port is closed
    SrsPipeInfo pipe;
    double defaultTimeout = 0; // seconds: interval / 1000, at least the poll interval
    bool busy = false;
    bool done = false;
    char* buffer = nullptr;
    uint32_t size = 0;
    uint32_t transferred = 0;
    double timeout = 0;
    int result = 0;
    uint64_t generation = 0; // counts closes, so that a transfer ending late leaves a newer record alone
};

struct __attribute__((visibility("hidden"))) TAVOSRSManager::Private
{
    explicit Private(TAVOSRSManager* owner, std::unique_ptr<SrsSeams> s);

    void initPort();
    void cleanup();
    void gotNotification();
    void searchInterface();
    IOReturn openPort(const SrsHidInterface& hid, TSUSBPortRec* port);
    void closePort(TSUSBPortRec* port);
    void post(const char* name);

    IOReturn transferData(bool write, char* buffer, unsigned size, unsigned timeoutMs, bool wait);
    IOReturn transferCounted(bool write, char* buffer, unsigned size, unsigned timeoutMs, bool wait);
    IOReturn dataReadWrite(uint8_t direction, char* buffer, unsigned size, double timeout);
    bool waitStopped(double seconds);

    int log2File(const char* text);
    void logLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void logBytes(const char* label, const char* data, unsigned size);

    TAVOSRSManager* owner;
    std::unique_ptr<SrsSeams> seams;
    ClRunLoop loop;

    std::mutex portMutex; // guards both ports, stopping and activeCalls (callers inside a transfer)
    std::condition_variable portWake;
    TSUSBPortRec port1; // write
    TSUSBPortRec port2; // read
    bool stopping = false;
    int activeCalls = 0;

    const double pollInterval = 0.01;
    bool searchPending = false;
    bool searching = false;

    std::mutex logMutex; // guards the log state and the file
    bool logging = false;
    std::string logPath;
    bool havePath = false;
};

#endif // TAVOSRSMANAGERPRIVATE_H
