#ifndef CLSTOPSIGNAL_H
#define CLSTOPSIGNAL_H

#include <atomic>
#include <condition_variable>
#include <mutex>

// The stop request of a worker loop: an atomic flag, and sleeps that a stop request cuts short.
class ClStopSignal
{
public:
    void request();
    void clear();
    bool isSet() const { return flag.load(); }

    // Sleeps up to ms milliseconds; returns at once when a stop is (or becomes) requested.
    // True when the stop flag is set on return.
    bool sleepFor(int ms);
    // Frame pacing: sleeps for what is left of the period (seconds) after a turn that ran from t0 to t1
    // (absolute seconds); nothing when either reading is 0 or the turn took the whole period.
    bool sleepRestOfPeriod(double period, double t0, double t1);

private:
    std::atomic<bool> flag{false};
    std::mutex mutex;
    std::condition_variable wake;
};

#endif // CLSTOPSIGNAL_H
