#ifndef ABSTENCODERTHREAD_H
#define ABSTENCODERTHREAD_H

#include "EncoderTypes.h"
#include "RecParams.h"

#include <QByteArray>
#include <QElapsedTimer>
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
    // This recording's parameters, written by the facade before the thread starts.
    stRecParams m_params;
    // Runs from the start of the sound capture (invalid without sound); written by the facade before the thread
    // starts. The pictures' timeline begins there too, so that picture and sound start together.
    QElapsedTimer m_soundClock;

public slots:
    virtual void slotAddVideoDataRaw(QImage in_clNewVideoData) = 0;
    virtual void slotAddVideoDataJpg(QByteArray in_clNewVideoData) = 0;
    virtual void slotAddAudioData(QByteArray in_clNewSoundData) = 0;
    virtual void slotManualRecTrigger() = 0;
    // Asks the event loop to quit after what was queued before; any thread.
    virtual void slotThreadEnd();

signals:
    void sigEncodeStopped(eENCODER_STOP_REASON eStopReason);
    // A file of the recording has its name: told once for each file, when it is published whole under that name,
    // always before the stop. Emitted on the recording's thread.
    void sigFileNamed(QString strFile);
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
