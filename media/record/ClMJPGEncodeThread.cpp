/*
 * Runs one Motion-JPEG recording on its own thread. run() opens the file through ClMJPGRecording
 * and drives it with one single-shot timer until the loop ends. Each firing either runs a tick
 * (writing a picture and queued sound) or brings the header up to date; schedule() then re-arms it
 * for whichever is due first. Pushed pictures and sound go straight to the recording from any
 * thread. When the loop ends, a normal stop finishes the remaining due pictures before the file is
 * closed and the reason reported.
 */
#include "ClMJPGEncodeThread.h"

#include "ClStopwatchClock.h"

#include <QTimer>
#include <cmath>

namespace {

// m_ownClock is declared before m_clock, so it is already constructed when this assigns to it;
// reordering those members would break that.
AbsRecClock* clockOrOwn(AbsRecClock* clock, std::unique_ptr<AbsRecClock>& own)
{
    if (clock)
        return clock;
    own = std::make_unique<ClStopwatchClock>();
    return own.get();
}

} // namespace

ClMJPGEncodeThread::ClMJPGEncodeThread(AbsRecClock* clock)
    : m_clock(clockOrOwn(clock, m_ownClock))
    , m_recording(m_clock)
{
    m_recording.setNamedListener([this](const QString& strFile) { emit sigFileNamed(strFile); });
}

ClMJPGEncodeThread::~ClMJPGEncodeThread()
{
    if (isRunning()) {
        slotThreadEnd();
        wait();
    }
}

stRecParams ClMJPGEncodeThread::params() const
{
    return m_params;
}

void ClMJPGEncodeThread::run()
{
    m_recording.setParams(params());
    // The sound began when the capture did, a moment before this thread: the pictures start there too.
    const bool bSound = m_recording.params().bSound && m_soundClock.isValid();
    // With sound, the picture timeline starts where the sound clock began, so both streams share a
    // zero.
    if (!m_recording.open(bSound ? m_soundClock.nsecsElapsed() * 1e-9 : 0.0)) {
        m_recording.close();
        reportStop(eENCODER_STOP_START_FAILED);
        return;
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &ClMJPGEncodeThread::slotTimerFired);
    m_pTimer = &timer;
    // The first tick runs as soon as the loop does.
    m_tickDue = true;
    timer.start(0);
    exec();
    timer.stop();
    m_pTimer = nullptr;

    // A failure inside the recording wins over the reason the stop was requested with; only a
    // normal stop runs finish(), which can itself fail and change the reason.
    eENCODER_STOP_REASON eReason = m_recording.stopReason();
    if (eReason == eENCODER_STOP_NORMAL)
        eReason = requestedReason();
    if (eReason == eENCODER_STOP_NORMAL) {
        m_recording.finish();
        eReason = m_recording.stopReason();
    }
    m_recording.close();
    reportStop(eReason);
}

void ClMJPGEncodeThread::markVideoEnd()
{
    m_recording.setVideoEnd(m_clock->now());
}

void ClMJPGEncodeThread::slotTimerFired()
{
    if (m_tickDue)
        tick();
    else
        m_recording.updateHeaderIfDue();
    // Any failure ends the loop at once; nothing more is scheduled.
    if (m_recording.stopReason() != eENCODER_STOP_NORMAL) {
        slotThreadEnd();
        return;
    }
    schedule();
}

void ClMJPGEncodeThread::tick()
{
    // Continuous recordings write the newest pushed picture; interval and manual ones pull one
    // now.
    if (m_params.eRecType == eENCODER_REC_CONTINUOUS) {
        m_recording.tick(nullptr);
        return;
    }
    QVariant data;
    qint32 iType = -1;
    emit sigReqJpgCapture(data, iType);
    const QByteArray frame = data.toByteArray();
    m_recording.tick(&frame);
}

// What a tick wrote reaches the header in bounded time, also when no tick follows (manual, long intervals).
void ClMJPGEncodeThread::schedule()
{
    if (!m_pTimer)
        return;
    const double dTick = m_recording.nextTickTime();
    const double dHeader = m_recording.headerDueTime();
    // A tick due at 5.0 with the header due at 4.5 sets the timer for the header first. A manual
    // recording (tick -1) whose header counts everything (-1) stops the timer.
    m_tickDue = dTick >= 0.0 && (dHeader < 0.0 || dTick <= dHeader);
    const double dDue = m_tickDue ? dTick : dHeader;
    if (dDue < 0.0) {
        m_pTimer->stop();
        return;
    }
    const double dWait = (dDue - m_clock->now()) * 1000.0;
    // Rounding up keeps a 12.3 ms wait from firing at 12 ms, before the due time.
    m_pTimer->start(dWait > 0.0 ? int(std::ceil(dWait)) : 0);
}

void ClMJPGEncodeThread::slotAddVideoDataRaw(QImage in_clNewVideoData)
{
    Q_UNUSED(in_clNewVideoData);
}

void ClMJPGEncodeThread::slotAddVideoDataJpg(QByteArray in_clNewVideoData)
{
    m_recording.addJpg(in_clNewVideoData);
}

void ClMJPGEncodeThread::slotAddAudioData(QByteArray in_clNewSoundData)
{
    m_recording.addAudio(in_clNewSoundData);
}

void ClMJPGEncodeThread::slotManualRecTrigger()
{
    if (!isRunning() || m_params.eRecType != eENCODER_REC_MANUAL)
        return;
    // Forces a tick even when the timer was set for the header.
    m_tickDue = true;
    slotTimerFired();
}
