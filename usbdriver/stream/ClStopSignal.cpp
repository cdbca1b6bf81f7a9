/*
 * Lets a stop request end a worker's sleep early, through a condition variable shared by all
 * sleepers.
 */
#include "ClStopSignal.h"

#include <chrono>

void ClStopSignal::request()
{
    {
        // Set under the mutex so a sleeper between its check and its wait cannot miss the wake.
        std::lock_guard<std::mutex> lock(mutex);
        flag.store(true);
    }
    wake.notify_all();
}

void ClStopSignal::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    flag.store(false);
}

bool ClStopSignal::sleepFor(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (ms > 0)
        wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return flag.load(); });
    return flag.load();
}

bool ClStopSignal::sleepRestOfPeriod(double period, double t0, double t1)
{
    if (t0 == 0.0 || t1 == 0.0)
        return isSet();
    // Example: period 1/30 s, turn 0.010 s: (0.0333 − 0.010) × 1000 gives a 23 ms sleep.
    const int ms = static_cast<int>((period - (t1 - t0)) * 1000.0);
    return ms > 0 ? sleepFor(ms) : isSet();
}
