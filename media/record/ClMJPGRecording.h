#ifndef CLMJPGRECORDING_H
#define CLMJPGRECORDING_H

#include "ClAVIMuxer.h"
#include "ClHeaderSchedule.h"
#include "EncoderTypes.h"
#include "RecParams.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class AbsRecClock;

// The file work of one Motion-JPEG recording, driven by ticks: the newest picture and the queued sound go into
// the AVI file at the frame rate, pictures are repeated to keep the video on the clock's timeline, and the
// recording continues in a new numbered file before a file reaches the split limit.
//
// Pictures and sound may be added from any thread; open, tick and close run on the recording's own thread.
class ClMJPGRecording
{
public:
    static constexpr quint32 kSplitLimit = 0x7FF00000;
    static constexpr int kSoundSlots = 200;
    static constexpr double kHeaderUpdatePeriod = ClHeaderSchedule::kUpdatePeriod;
    static constexpr double kHeaderFirstWait = ClHeaderSchedule::kFirstWait;
    // Seconds between an interval recording's pulls while its file has no picture.
    static constexpr double kFirstPictureRetry = 0.2;

    explicit ClMJPGRecording(AbsRecClock* clock);

    void setParams(const stRecParams& params);
    const stRecParams& params() const { return m_params; }
    void setSplitLimit(quint32 ulLimit) { m_ulSplitLimit = ulLimit; }

    // Opens the first file; false when it or its headers cannot be made. The timeline of the pictures begins
    // dStartedAgo seconds before now: where the recording's sound began.
    bool open(double dStartedAgo = 0.0);
    // One tick at the clock's time. For interval and manual recordings pPulled is the picture pulled for this
    // tick (empty: none came); for continuous ones it is null and the newest picture is used.
    void tick(const QByteArray* pPulled);
    // The last tick of a continuous recording: the queued sound and the pictures due until now.
    void finish();
    void close();
    // Pictures are due only up to this time of the clock (the stop of the recording); any thread.
    void setVideoEnd(double dTime) { m_dVideoEnd.store(dTime); }

    // Takes the picture when no tick holds the lock (a busy lock drops it).
    void addJpg(const QByteArray& jpg);
    void addAudio(const QByteArray& block);

    // A reason other than 0 means the recording is to end.
    eENCODER_STOP_REASON stopReason() const { return m_eStopReason; }
    // When the next tick is due, on the clock; negative for manual recordings.
    double nextTickTime() const;
    // When the header is to be brought up to what was written since its last update; negative when it counts
    // everything. Whatever the ticks, the header never trails the file by much more than the update period.
    double headerDueTime() const;
    // Brings the header up to date if that is due; ends the recording when the file has lost its name.
    void updateHeaderIfDue();
    double period() const;

    quint32 videoChunks() const { return m_ulVideoChunks; }
    quint32 soundChunks() const { return m_ulSoundChunks; }
    int splitCount() const { return m_iSplitCount; }
    int queuedSoundBlocks();

    // Told the name of each file once, with its first picture: where the file system allows, the file gets its
    // name only then, whole, its header counting that picture. Called on the thread that ticks.
    void setNamedListener(std::function<void(const QString&)> named) { m_named = std::move(named); }

    // The file name wanted for split number n: "_n" before the last "." of the file name, or at its end.
    static QString splitName(const QString& strPath, int n);
    // Width and height declared by a baseline JPEG's start-of-frame marker; false when it has none.
    static bool jpegFrameSize(const QByteArray& jpg, int* piWidth, int* piHeight);

private:
    bool openFile(const QString& strPath);
    void closeFile();
    bool takeFrame(const QByteArray* pPulled, QByteArray* pFrame);
    QVector<QByteArray> takeSound();
    bool splitIfNeeded(double dNow, const QByteArray& frame, const QVector<QByteArray>& sound);
    bool writeVideo(const QByteArray& frame);
    void writeSound(const QVector<QByteArray>& sound);
    void updateHeadersIfDue(double dNow);
    quint32 chunks() const { return m_ulVideoChunks + m_ulSoundChunks; }
    void endSoundWithPicture();
    quint32 framesDue(double dNow) const;
    void fail(eENCODER_STOP_REASON eReason) { m_eStopReason = eReason; }

    AbsRecClock* m_clock;
    stRecParams m_params;
    quint32 m_ulSplitLimit = kSplitLimit;
    ClAVIMuxer m_muxer;
    qint16 m_sVideoStream = -1;
    qint16 m_sSoundStream = -1;

    std::mutex m_videoMutex;
    QByteArray m_newestJpg;
    quint64 m_ullNewestSerial = 0;
    QByteArray m_currentJpg;
    quint64 m_ullCurrentSerial = 0;

    std::mutex m_soundMutex;
    QByteArray m_sound[kSoundSlots];
    int m_iSoundCount = 0;

    eENCODER_STOP_REASON m_eStopReason = eENCODER_STOP_NORMAL;
    quint32 m_ulVideoChunks = 0;
    quint32 m_ulSoundChunks = 0;
    double m_dStartTime = 0.0;
    double m_dTickTime = 0.0;
    ClHeaderSchedule m_header;
    quint64 m_soundBytes = 0;
    std::function<void(const QString&)> m_named;
    std::atomic<double> m_dVideoEnd{-1.0};
    int m_iSplitCount = 0;
};

#endif // CLMJPGRECORDING_H
