#ifndef CLMJPGENCODETHREAD_H
#define CLMJPGENCODETHREAD_H

#include "AbstEncoderThread.h"
#include "ClMJPGRecording.h"

#include <memory>

class AbsRecClock;
class QTimer;

// Writes a Motion-JPEG AVI recording with optional PCM sound: ticks on the frame rate's timeline write the
// newest picture (again when none came), the queued sound follows, and the file splits before 2 GB. One timer runs
// the ticks and, between them, the header's updates.
class ClMJPGEncodeThread : public AbstEncoderThread
{
    Q_OBJECT
public:
    // clock: the pacing clock (the stopwatch when null); not owned.
    explicit ClMJPGEncodeThread(AbsRecClock* clock = nullptr);
    ~ClMJPGEncodeThread() override;

    void run() override;
    void markVideoEnd() override;
    // Split limit for the files of this recording (tests use small ones).
    void setSplitLimit(quint32 ulLimit) { m_recording.setSplitLimit(ulLimit); }

public slots:
    void slotAddVideoDataRaw(QImage in_clNewVideoData) override;
    void slotAddVideoDataJpg(QByteArray in_clNewVideoData) override;
    void slotAddAudioData(QByteArray in_clNewSoundData) override;
    void slotManualRecTrigger() override;

private slots:
    void slotTimerFired();

private:
    stRecParams params() const;
    void tick();
    // Sets the timer for the next tick or, when it comes first, the header's next update.
    void schedule();

    std::unique_ptr<AbsRecClock> m_ownClock;
    AbsRecClock* m_clock;
    ClMJPGRecording m_recording;
    QTimer* m_pTimer = nullptr; // lives in run()
    bool m_tickDue = true;      // what the timer is set for: a tick, or the header
};

#endif // CLMJPGENCODETHREAD_H
