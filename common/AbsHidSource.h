#ifndef ABSHIDSOURCE_H
#define ABSHIDSOURCE_H

#include "HidTypes.h"

#include <functional>

// Where the input thread gets its devices' input reports from: the system's HID devices or a scripted fake.
// open, waitReport and close are called on the input thread; wake from any thread.
class AbsHidSource
{
public:
    using Matcher = std::function<bool(const stHidDevice&)>;

    virtual ~AbsHidSource() = default;

    // Starts listening to the present and arriving devices that fnMatch accepts. False: no HID access at all.
    virtual bool open(Matcher fnMatch) = 0;
    // Waits up to nTimeoutMs for the next input report; false when none came in time or wake() was called.
    virtual bool waitReport(int nTimeoutMs, stHidReport& report) = 0;
    // Makes a waiting waitReport return at once.
    virtual void wake() = 0;
    // Stops listening and releases every device; waits for its own helpers to end.
    virtual void close() = 0;
};

#endif // ABSHIDSOURCE_H
