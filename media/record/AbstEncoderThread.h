#ifndef ABSTENCODERTHREAD_H
#define ABSTENCODERTHREAD_H

#include "EncoderTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QThread>
#include <QVariant>
#include <atomic>

// One recording's thread. The encoder facade writes the parameters, connects the slots (which run on this
// thread's event loop), starts it, and deletes it once it has finished.
class AbstEncoderThread : public QThread
{
    Q_OBJECT
public:
    AbstEncoderThread();
    ~AbstEncoderThread() override;

    void run() override = 0;
    virtual bool isThreadRunning() { return isRunning(); }
    // No picture is due after this moment; the sound already captured still comes in. Any thread.
    virtual void markVideoEnd() {}

    // Ends the recording with this reason unless the thread already has one of its own; any thread.
    void requestEnd(eENCODER_STOP_REASON eReason);
    // The reason run() reported; read after the thread has finished.
    eENCODER_STOP_REASON finalReason() const { return eENCODER_STOP_REASON(m_iFinalReason.load()); }

    eENCODER_REC_TYPE m_eRecType = eENCODER_REC_CONTINUOUS;
    quint32 m_ulIntervalTime = 1;
    QString m_qstrDestFilePath;
    bool m_bIsAudio = true;
    quint32 m_ulVideoBitRate = 2097152;
    bool m_bSplit = true;
    bool m_bIsFragmentMP4 = true;
    quint16 m_usVideoFrameRate = 30;
    quint32 m_ulVideoWidth = 1280;
    quint32 m_ulVideoHeight = 1024;
    quint32 m_ulAudioInFrequency = 44100;
    quint16 m_usAudioBitPerSample = 16;
    quint16 m_usAudioChannels = 1;
    quint32 m_ulAudioOutBitrate = 44100;

public slots:
    virtual void slotAddVideoDataRaw(QImage in_clNewVideoData) = 0;
    virtual void slotAddVideoDataJpg(QByteArray in_clNewVideoData) = 0;
    virtual void slotAddAudioData(QByteArray in_clNewSoundData) = 0;
    virtual void slotManualRecTrigger() = 0;
    // Asks the event loop to quit after what was queued before; any thread.
    virtual void slotThreadEnd();

signals:
    void sigEncodeStopped(eENCODER_STOP_REASON eStopReason);
    void sigReqJpgCapture(QVariant& clQVarData, qint32& iType);
    void sigReqRawCapture(QVariant& clQVarData, qint32& iType);

protected:
    // The end reason asked for from outside, 0 when none.
    eENCODER_STOP_REASON requestedReason() const { return eENCODER_STOP_REASON(m_iRequestedReason.load()); }
    // Emits sigEncodeStopped once with the reason and keeps it for finalReason().
    void reportStop(eENCODER_STOP_REASON eReason);

private slots:
    void slotQuitLoop();

private:
    std::atomic<int> m_iRequestedReason{0};
    std::atomic<int> m_iFinalReason{0};
};

#endif // ABSTENCODERTHREAD_H
