#include "ClH264Encoder.h"

#include "ClJPGThroughoutThread.h"
#include "ClMJPGEncodeThread.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioInput>
#include <QCoreApplication>
#include <QDebug>

namespace {

// Longest wait, after a stop, for the sound captured before it: sound servers hand it over in blocks.
constexpr int kSoundWaitMs = 2500;
// Most sound kept back for running ahead of the clock, in seconds; beyond it the newest is dropped.
constexpr int kMaxSoundAheadSeconds = 5;

AbstEncoderThread* defaultThread(eENCODER_CONTAINER_TYPE eType)
{
    switch (eType) {
    case eENCODER_CONTAINER_AVI:
        return new ClMJPGEncodeThread();
    case eENCODER_CONTAINER_JPEG:
        return new ClJPGThroughoutThread();
    default:
        return nullptr;
    }
}

} // namespace

ClH264Encoder::ClH264Encoder(QObject* parent) : QObject(parent), m_threadFactory(defaultThread)
{
    registerEncoderTypes();
    m_soundDeadline.setSingleShot(true);
    connect(&m_soundDeadline, &QTimer::timeout, this, &ClH264Encoder::slotSoundComplete);
}

ClH264Encoder::~ClH264Encoder()
{
    if (m_bIsEncoding)
        endEncode(kRecEndWaitMs);
    if (m_pThread) {
        // Never destroy a running thread: its file is closed before the object goes.
        m_pThread->requestEnd(eENCODER_STOP_NORMAL);
        m_pThread->wait();
        delete m_pThread;
        m_pThread = nullptr;
    }
    closeMicrophone();
}

#define PXG_ENCODER_SETTER(name, member, type) \
    bool ClH264Encoder::name(type v)           \
    {                                          \
        if (!canSet())                         \
            return false;                      \
        member = v;                            \
        return true;                           \
    }

PXG_ENCODER_SETTER(setIntervalTime, m_params.ulInterval, uint)
PXG_ENCODER_SETTER(setRecType, m_params.eRecType, eENCODER_REC_TYPE)
PXG_ENCODER_SETTER(setContainerType, m_eContaierType, eENCODER_CONTAINER_TYPE)
PXG_ENCODER_SETTER(setDestFilePath, m_params.qstrDestPath, const QString&)
PXG_ENCODER_SETTER(setIsAudio, m_params.bSound, bool)
PXG_ENCODER_SETTER(setIsFragmentMP4, m_params.bFragmentMP4, bool)
PXG_ENCODER_SETTER(setVideoBitRate, m_params.ulVideoBitRate, uint)
PXG_ENCODER_SETTER(setVideoFrameRate, m_params.usFrameRate, ushort)
PXG_ENCODER_SETTER(setVideoWidth, m_params.ulWidth, uint)
PXG_ENCODER_SETTER(setVideoHeight, m_params.ulHeight, uint)
PXG_ENCODER_SETTER(setAudioInFrequency, m_params.ulSampleRate, uint)
PXG_ENCODER_SETTER(setAudioBitPerSample, m_params.usBitsPerSample, ushort)
PXG_ENCODER_SETTER(setAudioChannels, m_params.usChannels, ushort)
PXG_ENCODER_SETTER(setAudioOutBitrate, m_params.ulSoundOutBitrate, uint)

#undef PXG_ENCODER_SETTER

AbstEncoderThread* ClH264Encoder::makeThread()
{
    if (m_eContaierType == eENCODER_CONTAINER_MP4)
        return m_pThread; // no MP4 writer is made here: only a thread already held would serve
    return m_threadFactory ? m_threadFactory(m_eContaierType) : nullptr;
}

void ClH264Encoder::failStart(eENCODER_STOP_REASON eReason)
{
    m_bIsEncoding = false;
    emit sigEncodeStopped(eReason);
}

void ClH264Encoder::copyParams(AbstEncoderThread* t) const
{
    t->m_params = m_params;
}

void ClH264Encoder::connectThread(AbstEncoderThread* t)
{
    connect(this, &ClH264Encoder::sigAddVideoDataJpg, t, &AbstEncoderThread::slotAddVideoDataJpg);
    connect(this, &ClH264Encoder::sigAddVideoDataRaw, t, &AbstEncoderThread::slotAddVideoDataRaw);
    connect(this, &ClH264Encoder::sigAddAudioData, t, &AbstEncoderThread::slotAddAudioData);
    connect(this, &ClH264Encoder::sigManualRecTrigger, t, &AbstEncoderThread::slotManualRecTrigger);
    connect(t, &AbstEncoderThread::sigReqJpgCapture, this, &ClH264Encoder::sigReqJpgCapture, Qt::DirectConnection);
    connect(t, &AbstEncoderThread::sigReqRawCapture, this, &ClH264Encoder::sigReqRawCapture, Qt::DirectConnection);
    // Signals of a recording that has already been cleaned up are dropped by its generation.
    const quint64 gen = m_ullGeneration;
    connect(
        t, &AbstEncoderThread::sigFileNamed, &m_namedInbox,
        [this, gen](const QString& strFile) {
            if (gen == m_ullGeneration)
                emit sigFileNamed(strFile);
        },
        Qt::QueuedConnection);
    connect(
        t, &AbstEncoderThread::sigEncodeStopped, this,
        [this, gen](eENCODER_STOP_REASON r) {
            if (gen == m_ullGeneration)
                slotEncodeStopped(r);
        },
        Qt::QueuedConnection);
    connect(
        t, &QThread::finished, this,
        [this, gen] {
            if (gen == m_ullGeneration)
                slotThreadFinished();
        },
        Qt::QueuedConnection);
}

void ClH264Encoder::slotBeginEncode()
{
    if (m_bIsEncoding)
        return;
    m_bIsEncoding = true;
    if (m_eContaierType < eENCODER_CONTAINER_MP4 || m_eContaierType > eENCODER_CONTAINER_JPEG) {
        failStart(eENCODER_STOP_START_FAILED);
        return;
    }
    AbstEncoderThread* t = makeThread();
    if (!t) {
        failStart(m_eContaierType == eENCODER_CONTAINER_MP4 ? eENCODER_STOP_WRITE_FAILED : eENCODER_STOP_START_FAILED);
        return;
    }
    m_pThread = t;
    ++m_ullGeneration;
    m_bStopReported = false;
    copyParams(t);
    connectThread(t);

    // A microphone that failed last time is tried again.
    m_bSoundThisRecording = m_params.bSound && m_params.eRecType == eENCODER_REC_CONTINUOUS;
    if (m_bSoundThisRecording && !openMicrophone()) {
        m_bSoundThisRecording = false;
        emit sigSoundDeviceNotFound();
    }
    t->m_params.bSound = m_bSoundThisRecording;
    t->m_soundClock = m_bSoundThisRecording ? m_micClock : QElapsedTimer();

    t->slotAddVideoDataJpg(m_lastJpg);
    t->slotAddVideoDataRaw(m_lastRaw);
    t->start(QThread::NormalPriority);
}

bool ClH264Encoder::endEncode(unsigned long ulWaitMs)
{
    m_soundDeadline.stop();
    if (!m_bIsEncoding || !m_pThread)
        return true;
    if (!m_bEnding) {
        m_pThread->markVideoEnd();
        m_ullSoundTarget = soundBytesUntilNow();
    }
    m_bEnding = false;
    drainMicrophone();
    m_pThread->slotThreadEnd();
    if (!m_pThread->wait(ulWaitMs))
        return false;
    slotThreadFinished();
    return true;
}

void ClH264Encoder::slotEndEncode()
{
    if (!m_bIsEncoding || !m_pThread || m_bEnding)
        return;
    if (!m_pAudioInput) {
        endEncode(kRecEndWaitMs);
        return;
    }
    // The picture stops now; the sound captured up to now is still on its way from the sound server.
    m_pThread->markVideoEnd();
    m_ullSoundTarget = soundBytesUntilNow();
    m_bEnding = true;
    drainMicrophone();
    if (m_bEnding && m_ullSoundSent < m_ullSoundTarget)
        m_soundDeadline.start(kSoundWaitMs);
    else
        slotSoundComplete();
}

void ClH264Encoder::slotSoundComplete()
{
    if (m_bEnding)
        endEncode(kRecEndWaitMs);
}

quint64 ClH264Encoder::soundBytesUntilNow() const
{
    if (!m_micClock.isValid())
        return 0;
    const quint64 ullBlock = quint64(m_params.usBitsPerSample / 8) * m_params.usChannels;
    const quint64 ullRate = quint64(m_params.ulSampleRate) * ullBlock;
    const quint64 ullBytes = quint64(m_micClock.nsecsElapsed()) * ullRate / 1000000000ull;
    return ullBlock ? ullBytes - ullBytes % ullBlock : ullBytes;
}

void ClH264Encoder::slotEncodeStopped(eENCODER_STOP_REASON eStopReason)
{
    if (m_bStopReported)
        return;
    m_bStopReported = true;
    emit sigEncodeStopped(eStopReason);
}

void ClH264Encoder::slotThreadFinished()
{
    if (!m_bIsEncoding || !m_pThread || !m_pThread->isFinished())
        return;
    // The names the thread told before it ended come before its end, also when the end is seen at once.
    QCoreApplication::sendPostedEvents(&m_namedInbox, QEvent::MetaCall);
    if (!m_bIsEncoding || !m_pThread)
        return;
    // Idle first: closing the microphone runs the event loop, which may come back here.
    AbstEncoderThread* t = m_pThread;
    m_pThread = nullptr;
    ++m_ullGeneration;
    disconnect(t, nullptr, this, nullptr);
    disconnect(this, nullptr, t, nullptr);
    const eENCODER_STOP_REASON eReason = t->finalReason();
    delete t;
    m_bIsEncoding = false;
    slotEncodeStopped(eReason);
    closeMicrophone();
}

void ClH264Encoder::slotAddVideoDataJpg(QByteArray in_clNewVideoData)
{
    if (in_clNewVideoData.isEmpty())
        return;
    if (m_pThread)
        emit sigAddVideoDataJpg(in_clNewVideoData);
    m_lastJpg = in_clNewVideoData;
}

void ClH264Encoder::slotAddVideoDataRaw(QImage in_clNewVideoData)
{
    if (in_clNewVideoData.isNull())
        return;
    if (!m_bIsEncoding) {
        m_params.ulWidth = uint(in_clNewVideoData.width());
        m_params.ulHeight = uint(in_clNewVideoData.height());
    } else if (uint(in_clNewVideoData.width()) != m_params.ulWidth
               || uint(in_clNewVideoData.height()) != m_params.ulHeight) {
        if (m_pThread) {
            m_pThread->requestEnd(eENCODER_STOP_SIZE_CHANGED);
            if (m_pThread->wait(kRecEndWaitMs))
                slotThreadFinished();
        }
        return;
    }
    if (m_pThread)
        emit sigAddVideoDataRaw(in_clNewVideoData);
    m_lastRaw = in_clNewVideoData;
}

bool ClH264Encoder::openMicrophone()
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull() || device.deviceName() == QLatin1String("null"))
        return false;
    QAudioFormat format;
    format.setChannelCount(m_params.usChannels);
    format.setSampleSize(m_params.usBitsPerSample);
    format.setSampleRate(int(m_params.ulSampleRate));
    format.setSampleType(QAudioFormat::SignedInt);
    // AVI's PCM is little-endian whatever the host.
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!device.isFormatSupported(format))
        return false;
    const int iBytes = int(quint64(m_params.usBitsPerSample) * m_params.usChannels * m_params.ulSampleRate / 8);
    m_pAudioInput = new QAudioInput(device, format, this);
    m_pAudioInput->setBufferSize(iBytes);
    m_audioBuffer.resize(qMax(iBytes, 1));
    m_pAudioDevice = m_pAudioInput->start();
    if (!m_pAudioDevice || m_pAudioInput->error() != QAudio::NoError) {
        closeMicrophone();
        return false;
    }
    connect(m_pAudioDevice, &QIODevice::readyRead, this, &ClH264Encoder::slotAddAudioData);
    m_micClock.start();
    m_ullSoundSent = 0;
    m_ullSoundTarget = 0;
    m_soundAhead.clear();
    return true;
}

void ClH264Encoder::closeMicrophone()
{
    if (!m_pAudioInput)
        return;
    // The audio input's destructor turns the event loop: forget it before it goes.
    QAudioInput* input = m_pAudioInput;
    m_pAudioInput = nullptr;
    if (m_pAudioDevice)
        disconnect(m_pAudioDevice, nullptr, this, nullptr);
    m_pAudioDevice = nullptr;
    m_micClock.invalidate();
    m_bEnding = false;
    m_ullSoundTarget = 0;
    m_soundAhead.clear();
    m_soundDeadline.stop();
    input->stop();
    delete input;
}

void ClH264Encoder::slotAddAudioData()
{
    if (!m_pAudioInput || !m_pAudioDevice || !m_pThread)
        return;
    const int n = m_pAudioInput->bytesReady();
    if (n < 1)
        qDebug() << "Audio Data Size is under 0";
    const qint64 r = n < 1 ? 0 : m_pAudioDevice->read(m_audioBuffer.data(), qMin(n, m_audioBuffer.size()));
    if (r > 0) {
        const int iMaxAhead = m_audioBuffer.size() * kMaxSoundAheadSeconds;
        const int iKept = qMax(0, qMin(int(r), iMaxAhead - m_soundAhead.size()));
        if (iKept < r)
            qDebug() << "Sound far ahead of the clock:" << (r - iKept) << "bytes dropped";
        m_soundAhead.append(m_audioBuffer.constData(), iKept);
    }
    relaySound();
}

// The recording gets no more sound than the clock has run since the capture began: some sources hand it over
// ahead of time, in bursts (a sound server's generator renders up to its latency ahead), and that surplus would
// make the sound outlast the picture. After the stop, only what was captured up to it.
void ClH264Encoder::relaySound()
{
    const quint64 ullLimit = (m_bEnding || m_ullSoundTarget) ? m_ullSoundTarget : soundBytesUntilNow();
    const quint64 ullRoom = ullLimit > m_ullSoundSent ? ullLimit - m_ullSoundSent : 0;
    const int iSend = int(qMin<quint64>(ullRoom, quint64(m_soundAhead.size())));
    if (iSend > 0) {
        m_ullSoundSent += quint64(iSend);
        emit sigAddAudioData(m_soundAhead.left(iSend));
        m_soundAhead.remove(0, iSend);
    }
    if (m_bEnding && m_ullSoundSent >= m_ullSoundTarget) {
        // Not from inside the audio input's own signal: the end closes it.
        QMetaObject::invokeMethod(this, &ClH264Encoder::slotSoundComplete, Qt::QueuedConnection);
    }
}

// Sound captured up to the stop reaches the file before the thread closes it.
void ClH264Encoder::drainMicrophone()
{
    if (!m_pAudioInput || !m_pAudioDevice)
        return;
    if (m_pThread)
        relaySound();
    for (int i = 0; i < 8 && m_pAudioInput->bytesReady() > 0; ++i)
        slotAddAudioData();
}
