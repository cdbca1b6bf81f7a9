#include "ClRecordingControl.h"

#include "AbsRecordingScreen.h"

#include <QPointer>

#include <utility>

ClRecordingControl::ClRecordingControl(AbsRecordingScreen* screen, QObject* parent) : QObject(parent), m_pScreen(screen)
{
    TvCmd::registerTypes();
    m_waitBound.setSingleShot(true);
    connect(&m_waitBound, &QTimer::timeout, this, &ClRecordingControl::waitTimedOut);
}

void ClRecordingControl::send(const char* id)
{
    emit sigSendCmd(TvCmd::make(id));
}

void ClRecordingControl::start()
{
    if (m_starting || !m_waits.empty())
        return;
    // The last recording is still ending (its sound drained, its file closed): this start follows its end, so
    // that end is not taken for this start's.
    if (m_stopping) {
        m_startAfterStop = true;
        return;
    }
    // The recorder has the start and has not said it started yet: the same start.
    if (m_startSent)
        return;
    m_starting = true;
    const int nStart = ++m_start;
    QPointer<ClRecordingControl> self(this);
    m_pScreen->prepareRecording([self, nStart](bool bReady) {
        if (!self || !self->m_starting || nStart != self->m_start)
            return;
        self->m_starting = false;
        if (bReady) {
            self->m_startSent = true;
            self->send(TvCmdId::REC_START);
        } else {
            self->onStopped();
        }
    });
}

void ClRecordingControl::stop(bool bDialOff)
{
    // Set first: the stopped word may come back inside the send. A stop while nothing records is no stop of a
    // later recording.
    if (bDialOff)
        m_dialOff = m_recording || m_starting || m_startSent;
    // A start waiting for the last end is withdrawn; that end's stop is out already.
    if (std::exchange(m_startAfterStop, false))
        return;
    if (!m_starting) {
        sendStop();
        return;
    }
    // Still waiting for the screen: the start ends here, and its question with it.
    m_starting = false;
    onStopped();
}

void ClRecordingControl::stopThen(int msWait, std::function<void(bool)> done)
{
    if (m_starting || m_startAfterStop)
        stop(true);
    if (!m_recording && !m_startSent)
        return done(true);
    m_waits.push_back(std::move(done));
    m_dialOff = true;
    if (m_waits.size() == 1) {
        m_waitMs = msWait;
        m_waitBound.start(msWait);
    }
    sendStop();
}

void ClRecordingControl::sendStop()
{
    m_stopping = m_recording || m_startSent;
    send(TvCmdId::REC_STOP);
}

void ClRecordingControl::slotRecvCmd(TV_CMD cmd)
{
    if (TvCmd::is(cmd, TvCmdId::REC_STARTED))
        onStarted();
    else if (TvCmd::is(cmd, TvCmdId::REC_STOPPED))
        onStopped();
}

void ClRecordingControl::onStarted()
{
    m_startSent = false;
    // A stop already sent for this start keeps what it said.
    if (!m_stopping)
        m_dialOff = false;
    m_recording = true;
    emit sigStarted();
}

void ClRecordingControl::onStopped()
{
    const bool bDialOff = std::exchange(m_dialOff, false);
    m_startSent = false;
    m_recording = false;
    m_stopping = false;
    // The frames are kept for the recording until here (a start already waiting for the screen keeps them).
    if (!m_starting)
        m_pScreen->endRecordingFrames();
    emit sigStopped(bDialOff);
    endWaits(true);
    if (std::exchange(m_startAfterStop, false))
        start();
}

void ClRecordingControl::waitTimedOut()
{
    qWarning("The recording did not report its end within %d ms", m_waitMs);
    endWaits(false);
}

void ClRecordingControl::endWaits(bool bClosed)
{
    m_waitBound.stop();
    for (const auto& done : std::exchange(m_waits, {}))
        done(bClosed);
}
