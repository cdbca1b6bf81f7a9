#ifndef CLSTOPWATCHCLOCK_H
#define CLSTOPWATCHCLOCK_H

#include "AbsRecClock.h"
#include "QtDXUTTimer.h"

// The recording clock of the program: the stopwatch's absolute time, which runs on the monotonic clock.
class ClStopwatchClock : public AbsRecClock
{
public:
    double now() override { return m_stopwatch.getAbsoluteTime(); }

private:
    QtDXUTTimer m_stopwatch;
};

#endif // CLSTOPWATCHCLOCK_H
