/*
 * A stopwatch whose readings are wall-clock seconds, built from the monotonic clock plus an offset
 * taken once per process. The base time moves forward by the length of each pause, so elapsed time
 * leaves out stopped spans. The getters also emit their readings as signals.
 */
#include "QtDXUTTimer.h"

#include <chrono>
#include <sys/time.h>

namespace {

// Wall-clock seconds at the moment the monotonic clock read zero, taken once for the process.
struct EpochOffset
{
    double dOffset;
    EpochOffset()
    {
        timeval tv;
        gettimeofday(&tv, nullptr);
        const double wall = tv.tv_sec + tv.tv_usec * 0.000001;
        // Offset is wall time minus monotonic time at first use; later changes to the wall clock
        // never alter it.
        dOffset = wall - monotonicSeconds();
    }
    static double monotonicSeconds()
    {
        using namespace std::chrono;
        const auto us = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<double>(us) * 0.000001;
    }
};

} // namespace

QtDXUTTimer::QtDXUTTimer(QObject* parent) : QObject(parent) {}

double QtDXUTTimer::now()
{
    // Built on the first now() call of any timer in the process.
    static const EpochOffset l_offset;
    return l_offset.dOffset + EpochOffset::monotonicSeconds();
}

double QtDXUTTimer::getAbsoluteTime()
{
    const double t = now();
    emit absoluteTime(t);
    return t;
}

double QtDXUTTimer::getElapsedTime()
{
    double dElapsed;
    if (m_bTimerStopped) {
        // While stopped, elapsed is frozen at the stop moment and no absoluteTime is emitted; a
        // new timer reads 0 here.
        dElapsed = m_dStopTime - m_dBaseTime;
    } else {
        const double t = now();
        emit absoluteTime(t);
        dElapsed = t - m_dBaseTime;
    }
    emit elapsedTime(dElapsed);
    return dElapsed;
}

void QtDXUTTimer::resetFunc()
{
    m_dBaseTime = now();
    m_dStopTime = 0.0;
    m_bTimerStopped = false;
}

void QtDXUTTimer::startFunc()
{
    const double t = now();
    // Example: stopped at 10 s and restarted at 13 s, the base moves 3 s later, so the pause is
    // not counted. A timer never started has base 0 and stop 0, so its base becomes now.
    if (m_bTimerStopped)
        m_dBaseTime += t - m_dStopTime;
    m_dStopTime = 0.0;
    m_bTimerStopped = false;
}

void QtDXUTTimer::stopFunc()
{
    // A stop time of 0 means not yet stopped; a second stop keeps the first stop time.
    const double t = (m_dStopTime != 0.0) ? m_dStopTime : now();
    m_dStopTime = t;
    m_bTimerStopped = true;
}

void QtDXUTTimer::advanceFunc() {}

void QtDXUTTimer::reset()
{
    resetFunc();
}
void QtDXUTTimer::start()
{
    startFunc();
}
void QtDXUTTimer::stop()
{
    stopFunc();
}
void QtDXUTTimer::advance()
{
    advanceFunc();
}
