#ifndef TAVOSRSMANAGER_H
#define TAVOSRSMANAGER_H

// TAVOSRSManager: raw byte transfers to and from the TAVO response-system receiver TRX5 (USB 09a1:0400), with
// notices of its arrival and removal.
//
// Notifications reach the host through TAVONotificationCenter::defaultCenter() on the thread that made the
// manager, while that thread drives the manager's run loop: put fd() into the host's poll() (or a
// QSocketNotifier) and call runFor(0) when it is readable, or call runFor(ms) from a loop of the host's own.
// writeData and readData may be called from any thread; they block for at most their time-out.

#include "TAVONotificationCenter.h"
#include "TavoIOReturn.h"

#include <memory>

// Names of the notifications the manager posts, with itself as the object.
extern "C" TAVOSRSMANAGER_EXPORT const char* const TAVOSRSTRX5CONNECTED;          // both ports opened
extern "C" TAVOSRSMANAGER_EXPORT const char* const TAVOSRSTRX5DISCONNECTED;       // the receiver went away
extern "C" TAVOSRSMANAGER_EXPORT const char* const TAVOSRSTRX5DRIVERNOTINSTALLED; // found but cannot be opened
extern "C" TAVOSRSMANAGER_EXPORT const char* const TAVOOTHERHIDCHANGED;           // another HID device came or went

struct SrsSeams;

class TAVOSRSMANAGER_EXPORT TAVOSRSManager
{
public:
    // Arms the hot-plug notices; the first search runs 0.3 s after the first run-loop turn.
    TAVOSRSManager();
    // Tests and simulations: the manager works on the given platform seams.
    explicit TAVOSRSManager(std::unique_ptr<SrsSeams> seams);
    // Ends transfers in progress, waits for them and closes the ports.
    ~TAVOSRSManager();
    TAVOSRSManager(const TAVOSRSManager&) = delete;
    TAVOSRSManager& operator=(const TAVOSRSManager&) = delete;

    // The run loop of the thread that made the manager.
    int fd() const;
    int runFor(int ms);

    // Both ports are open.
    bool isAlive();
    // Logging to a file: 0, an errno value of the log file, or kIOReturnBadArgument for on without a path.
    // The file is started anew once it has reached 131072 bytes.
    int setLogging(bool on, const char* path);
    // Sends size bytes to the receiver (port 1) / reads size bytes from it (port 2). The time-out is the larger of
    // timeoutMs and the pipe's own (0: the pipe's own). kIOReturnBusy while another transfer uses the port; with
    // wait true the call retries every 10 ms until the time-out has been used up. A transfer that moved fewer
    // bytes than asked ends with kIOReturnNotResponding when its time-out expires.
    IOReturn writeData(const char* data, unsigned size, unsigned timeoutMs, bool wait);
    IOReturn readData(char* buffer, unsigned size, unsigned timeoutMs, bool wait);

    struct Private;

private:
    std::unique_ptr<Private> _pd;
};

#endif // TAVOSRSMANAGER_H
