#ifndef CLH264ENCODER_H
#define CLH264ENCODER_H

#include "EncoderTypes.h"
#include "RecParams.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>

class AbstEncoderThread;
class QAudioInput;
class QIODevice;

// The one object through which a recording is driven: it holds the recording parameters, makes and starts an
// encoder thread per recording, relays pictures and the microphone's sound to it, and reports the end.
// Lives on the GUI thread.
class ClH264Encoder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint m_ulIntervalTime READ intervalTime WRITE setIntervalTime)
    Q_PROPERTY(QStringList m_clQStrListAvailableContainerType READ availableContainerTypes)
    Q_PROPERTY(int m_eRecType READ recType)
    Q_PROPERTY(int m_eContaierType READ containerType)
    Q_PROPERTY(bool m_bIsEncoding READ isEncoding)
    Q_PROPERTY(QString m_qstrDestFilePath READ destFilePath WRITE setDestFilePath)
    Q_PROPERTY(bool m_bIsAudio READ isAudio WRITE setIsAudio)
    Q_PROPERTY(bool m_bIsFragmentMP4 READ isFragmentMP4 WRITE setIsFragmentMP4)
    Q_PROPERTY(uint m_ulVideoBitRate READ videoBitRate WRITE setVideoBitRate)
    Q_PROPERTY(ushort m_usVideoFrameRate READ videoFrameRate WRITE setVideoFrameRate)
    Q_PROPERTY(uint m_ulVideoWidth READ videoWidth WRITE setVideoWidth)
    Q_PROPERTY(uint m_ulVideoHeight READ videoHeight WRITE setVideoHeight)
    Q_PROPERTY(uint m_ulAudioInFrequency READ audioInFrequency WRITE setAudioInFrequency)
    Q_PROPERTY(ushort m_usAudioBitPerSample READ audioBitPerSample WRITE setAudioBitPerSample)
    Q_PROPERTY(ushort m_usAudioChannels READ audioChannels WRITE setAudioChannels)
    Q_PROPERTY(uint m_ulAudioOutBitrate READ audioOutBitrate WRITE setAudioOutBitrate)
public:
    // Makes the thread of a container type; tests hand threads of their own.
    using ThreadFactory = std::function<AbstEncoderThread*(eENCODER_CONTAINER_TYPE)>;

    explicit ClH264Encoder(QObject* parent = nullptr);
    ~ClH264Encoder() override;

    void setThreadFactory(ThreadFactory factory) { m_threadFactory = std::move(factory); }

    uint intervalTime() const { return m_params.ulInterval; }
    QStringList availableContainerTypes() const { return m_clQStrListAvailableContainerType; }
    int recType() const { return m_params.eRecType; }
    int containerType() const { return m_eContaierType; }
    bool isEncoding() const { return m_bIsEncoding; }
    QString destFilePath() const { return m_params.qstrDestPath; }
    bool isAudio() const { return m_params.bSound; }
    bool isFragmentMP4() const { return m_params.bFragmentMP4; }
    uint videoBitRate() const { return m_params.ulVideoBitRate; }
    ushort videoFrameRate() const { return m_params.usFrameRate; }
    uint videoWidth() const { return m_params.ulWidth; }
    uint videoHeight() const { return m_params.ulHeight; }
    uint audioInFrequency() const { return m_params.ulSampleRate; }
    ushort audioBitPerSample() const { return m_params.usBitsPerSample; }
    ushort audioChannels() const { return m_params.usChannels; }
    uint audioOutBitrate() const { return m_params.ulSoundOutBitrate; }
    // True while the microphone of the running recording is open.
    bool isCapturingSound() const { return m_pAudioInput != nullptr; }

    bool setIntervalTime(uint v);
    bool setRecType(eENCODER_REC_TYPE v);
    bool setContainerType(eENCODER_CONTAINER_TYPE v);
    bool setDestFilePath(const QString& v);
    bool setIsAudio(bool v);
    bool setIsFragmentMP4(bool v);
    bool setVideoBitRate(uint v);
    bool setVideoFrameRate(ushort v);
    bool setVideoWidth(uint v);
    bool setVideoHeight(uint v);
    bool setAudioInFrequency(uint v);
    bool setAudioBitPerSample(ushort v);
    bool setAudioChannels(ushort v);
    bool setAudioOutBitrate(uint v);

    // True from a stop until the sound captured before it has come in and the recording ends.
    bool isEnding() const { return m_bEnding; }
    // Ends a running recording at once and waits up to ulWaitMs for its file to be closed; true when it was.
    bool endEncode(unsigned long ulWaitMs);

signals:
    void sigReqJpgCapture(QVariant& clQVarData, qint32& iType);
    void sigReqRawCapture(QVariant& clQVarData, qint32& iType);
    void sigEncodeStopped(eENCODER_STOP_REASON eStopReason);
    // A file of the running recording has its name (the free one its writer took for destFilePath(), or a split's),
    // told once, when the file is published whole under it; a recording's names all come before its stop.
    void sigFileNamed(QString strFile);
    void sigSoundDeviceNotFound();
    void sigAddVideoDataRaw(QImage);
    void sigAddVideoDataJpg(QByteArray);
    void sigAddAudioData(QByteArray);
    void sigManualRecTrigger();

public slots:
    void slotBeginEncode();
    void slotEndEncode();
    void slotEncodeStopped(eENCODER_STOP_REASON eStopReason);
    void slotThreadFinished();
    void slotAddVideoDataJpg(QByteArray in_clNewVideoData);
    void slotAddVideoDataRaw(QImage in_clNewVideoData);

private slots:
    void slotAddAudioData();
    void slotSoundComplete();

private:
    bool canSet() const { return !m_bIsEncoding; }
    AbstEncoderThread* makeThread();
    void copyParams(AbstEncoderThread* thread) const;
    void connectThread(AbstEncoderThread* thread);
    bool openMicrophone();
    void closeMicrophone();
    void drainMicrophone();
    void relaySound();
    void failStart(eENCODER_STOP_REASON eReason);
    quint64 soundBytesUntilNow() const;

    QStringList m_clQStrListAvailableContainerType{QStringLiteral("AVI File(*.avi)")};
    eENCODER_CONTAINER_TYPE m_eContaierType = eENCODER_CONTAINER_AVI;
    bool m_bIsEncoding = false;
    // The next recording's parameters; sound is asked for unless a setter says otherwise.
    stRecParams m_params;

    ThreadFactory m_threadFactory;
    AbstEncoderThread* m_pThread = nullptr;
    quint64 m_ullGeneration = 0; // names the recording that queued signals belong to
    bool m_bStopReported = false;
    // Receives the threads' names (queued), so that an end seen at once can take the names still on their way first.
    QObject m_namedInbox;
    bool m_bSoundThisRecording = false;
    QAudioInput* m_pAudioInput = nullptr;
    QPointer<QIODevice> m_pAudioDevice;
    QByteArray m_audioBuffer;
    QElapsedTimer m_micClock;     // runs from the start of the capture
    quint64 m_ullSoundSent = 0;   // bytes relayed to the thread
    QByteArray m_soundAhead;      // read, but ahead of the clock: not relayed yet
    quint64 m_ullSoundTarget = 0; // bytes captured up to the stop, while ending
    bool m_bEnding = false;
    QTimer m_soundDeadline; // ends the wait for late sound
    QImage m_lastRaw;
    QByteArray m_lastJpg;
};

#endif // CLH264ENCODER_H
