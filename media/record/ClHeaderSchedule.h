#ifndef CLHEADERSCHEDULE_H
#define CLHEADERSCHEDULE_H

#include <QtGlobal>

// When the header of an open recording file is brought up to the chunks written: at the tick that first wrote into
// the named file (or, at its end, the tick that named it), then 0.25, 0.5 and 1 s later, then every 2 s; never while
// it counts every chunk. Times are the recording clock's seconds.
class ClHeaderSchedule
{
public:
    // Seconds between two updates: a recording cut off reads up to the last one.
    static constexpr double kUpdatePeriod = 2.0;
    // The first updates of a file follow one another closer: this long after the first, then twice as long...
    static constexpr double kFirstWait = 0.25;

    // A new file, its header counting nothing yet.
    void reset() { *this = ClHeaderSchedule(); }
    // The file got its name at dTime with a header counting ulChunks; chunks written after them in the same tick
    // are counted at its end.
    void named(double dTime, quint32 ulChunks);
    // When the header is due for ulChunks written by the tick at dTick; negative when it counts them all.
    double dueTime(quint32 ulChunks, double dTick) const;
    // True when an update is due at dNow; the naming tick's update is due at its end whatever the time.
    bool isDue(quint32 ulChunks, double dTick, double dNow) const;
    // The header was brought up to ulChunks at dNow (or that was tried); the naming tick is over.
    void updated(double dNow, quint32 ulChunks);
    // A tick's end without an update: the naming tick is over.
    void tickEnded() { m_atNaming = false; }

private:
    double m_first = -1.0; // the first update; negative before it
    double m_last = 0.0;
    quint32 m_counted = 0;
    bool m_atNaming = false;
};

#endif // CLHEADERSCHEDULE_H
