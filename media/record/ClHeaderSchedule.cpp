/*
 * Decides when a recording file's header is next rewritten. named() and updated() record the times
 * and chunk counts, and dueTime() and isDue() read them back.
 */
#include "ClHeaderSchedule.h"

namespace {

// Times that differ by less than this are one.
constexpr double kSlack = 1e-6;

} // namespace

void ClHeaderSchedule::named(double dTime, quint32 ulChunks)
{
    m_first = dTime;
    m_last = dTime;
    m_counted = ulChunks;
    m_atNaming = true;
}

double ClHeaderSchedule::dueTime(quint32 ulChunks, double dTick) const
{
    if (ulChunks == m_counted)
        return -1.0;
    if (m_first < 0.0)
        return dTick;
    // The wait is the time since the first update, held between 0.25 and 2 s. Named at 10 gives
    // 10.25, then 10.5, 11, 12, 14, 16.
    return m_last + qBound(kFirstWait, m_last - m_first, kUpdatePeriod);
}

bool ClHeaderSchedule::isDue(quint32 ulChunks, double dTick, double dNow) const
{
    const double dDue = dueTime(ulChunks, dTick);
    return dDue >= 0.0 && (m_atNaming || dNow >= dDue - kSlack);
}

void ClHeaderSchedule::updated(double dNow, quint32 ulChunks)
{
    if (m_first < 0.0)
        m_first = dNow;
    m_last = dNow;
    m_counted = ulChunks;
    m_atNaming = false;
}
