#include "ClMJPGRecording.h"

#include "AbsRecClock.h"
#include "AviStreams.h"
#include "FreeName.h"

#include <QDebug>
#include <QtEndian>
#include <cmath>

namespace {

// Ticks that fire a hair early still count for the frame they were scheduled for.
constexpr double kTickSlack = 1e-6;
// Seconds of sound that may still be on their way from the sound server.
constexpr double kMostSoundLag = 3.0;

} // namespace

ClMJPGRecording::ClMJPGRecording(AbsRecClock* clock) : m_clock(clock) {}

void ClMJPGRecording::setParams(const stRecParams& params)
{
    m_params = params;
    // Interval and manual recordings have no sound.
    if (m_params.eRecType != eENCODER_REC_CONTINUOUS)
        m_params.bSound = false;
}

double ClMJPGRecording::period() const
{
    switch (m_params.eRecType) {
    case eENCODER_REC_CONTINUOUS:
        return m_params.usFrameRate ? 1.0 / m_params.usFrameRate : 1.0;
    case eENCODER_REC_INTERVAL:
        // An interval of 0 would write pictures as fast as the loop turns.
        return m_params.ulInterval ? double(m_params.ulInterval) : 1.0;
    default:
        return 0.0;
    }
}

QString ClMJPGRecording::splitName(const QString& strPath, int n)
{
    return numberedName(strPath, n);
}

bool ClMJPGRecording::jpegFrameSize(const QByteArray& jpg, int* piWidth, int* piHeight)
{
    const int n = jpg.size();
    const uchar* d = reinterpret_cast<const uchar*>(jpg.constData());
    for (int j = 0; j + 1 < n; ++j) {
        if (d[j] != 0xFF || d[j + 1] != 0xC0)
            continue;
        if (j + 8 >= n)
            return false;
        *piHeight = qFromBigEndian<quint16>(d + j + 5);
        *piWidth = qFromBigEndian<quint16>(d + j + 7);
        return true;
    }
    return false;
}

bool ClMJPGRecording::openFile(const QString& strPath)
{
    m_ulVideoChunks = 0;
    m_ulSoundChunks = 0;
    m_sVideoStream = -1;
    m_sSoundStream = -1;
    m_dStartTime = 0.0;
    m_dTickTime = 0.0;
    m_header.reset();
    m_soundBytes = 0;
    if (!m_muxer.createAVIFile(strPath))
        return false;
    const _stAviStreamInfo vInfo = aviMjpgStream(m_params.ulWidth, m_params.ulHeight, m_params.usFrameRate);
    const QByteArray vFormat = aviMjpgFormat(m_params.ulWidth, m_params.ulHeight);
    m_sVideoStream = m_muxer.createAVIStream(&vInfo, vFormat.constData(), quint32(vFormat.size()));
    if (m_sVideoStream < 0)
        return false;
    if (m_params.bSound) {
        const _stAviStreamInfo sInfo =
            aviPcmStream(m_params.ulSampleRate, m_params.usChannels, m_params.usBitsPerSample);
        const QByteArray sFormat = aviPcmFormat(m_params.ulSampleRate, m_params.usChannels, m_params.usBitsPerSample);
        m_sSoundStream = m_muxer.createAVIStream(&sInfo, sFormat.constData(), quint32(sFormat.size()));
        if (m_sSoundStream < 0)
            return false;
    }
    return m_muxer.startWriteAVI();
}

bool ClMJPGRecording::open(double dStartedAgo)
{
    m_eStopReason = eENCODER_STOP_NORMAL;
    m_iSplitCount = 0;
    if (!openFile(m_params.qstrDestPath))
        return false;
    m_dStartTime = m_clock->now() - qMax(dStartedAgo, 0.0);
    return true;
}

void ClMJPGRecording::close()
{
    closeFile();
}

void ClMJPGRecording::closeFile()
{
    m_muxer.closeAVIFile();
}

void ClMJPGRecording::addJpg(const QByteArray& jpg)
{
    if (jpg.isEmpty())
        return;
    std::unique_lock<std::mutex> lock(m_videoMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    m_newestJpg = jpg;
    ++m_ullNewestSerial;
}

void ClMJPGRecording::addAudio(const QByteArray& block)
{
    if (block.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_soundMutex);
    if (m_iSoundCount >= kSoundSlots - 1) {
        qDebug() << "Audio Buffer is Filled";
        return;
    }
    m_sound[m_iSoundCount++] = block;
}

int ClMJPGRecording::queuedSoundBlocks()
{
    std::lock_guard<std::mutex> lock(m_soundMutex);
    return m_iSoundCount;
}

bool ClMJPGRecording::takeFrame(const QByteArray* pPulled, QByteArray* pFrame)
{
    if (pPulled) {
        int w = 0;
        int h = 0;
        if (jpegFrameSize(*pPulled, &w, &h) && (quint32(w) != m_params.ulWidth || quint32(h) != m_params.ulHeight)) {
            fail(eENCODER_STOP_SIZE_CHANGED);
            return false;
        }
        m_currentJpg = *pPulled;
    } else {
        std::lock_guard<std::mutex> lock(m_videoMutex);
        if (m_ullNewestSerial != m_ullCurrentSerial) {
            m_currentJpg = m_newestJpg;
            m_ullCurrentSerial = m_ullNewestSerial;
        }
    }
    *pFrame = m_currentJpg;
    return true;
}

QVector<QByteArray> ClMJPGRecording::takeSound()
{
    QVector<QByteArray> blocks;
    if (!m_params.bSound)
        return blocks;
    std::lock_guard<std::mutex> lock(m_soundMutex);
    blocks.reserve(m_iSoundCount);
    for (int i = 0; i < m_iSoundCount; ++i)
        blocks.append(std::move(m_sound[i]));
    m_iSoundCount = 0;
    return blocks;
}

quint32 ClMJPGRecording::framesDue(double dNow) const
{
    const double p = period();
    if (p <= 0.0)
        return m_ulVideoChunks + 1;
    const double k = std::floor((dNow - m_dStartTime) / p + kTickSlack);
    quint32 ulDue = k < 0.0 ? 0u : quint32(k) + 1u;
    const double dEnd = m_dVideoEnd.load();
    if (dEnd >= 0.0) {
        // After the stop: as many pictures as make the video as long as the recording, to the nearest one.
        const double n = std::floor((dEnd - m_dStartTime) / p + 0.5);
        ulDue = qMin(ulDue, n < 0.0 ? 0u : quint32(n));
    }
    return ulDue;
}

double ClMJPGRecording::nextTickTime() const
{
    const double p = period();
    if (p <= 0.0)
        return -1.0;
    // Behind the timeline with a picture to repeat: catch up at once, one copy per tick.
    if (!m_currentJpg.isEmpty() && framesDue(m_dTickTime) > m_ulVideoChunks)
        return m_dTickTime;
    // An interval recording whose file has no picture yet (the screen gave none) asks again soon: its file, and
    // with it the word that it started, does not wait a whole interval.
    if (m_params.eRecType == eENCODER_REC_INTERVAL && m_ulVideoChunks == 0)
        return m_dTickTime + kFirstPictureRetry;
    const double k = std::floor((m_dTickTime - m_dStartTime) / p + kTickSlack);
    return m_dStartTime + (k + 1.0) * p;
}

bool ClMJPGRecording::splitIfNeeded(double dNow, const QByteArray& frame, const QVector<QByteArray>& sound)
{
    quint32 ulProjected = m_muxer.getFileSize() + quint32(frame.size());
    for (const QByteArray& b : sound)
        ulProjected += quint32(b.size());
    if (ulProjected <= m_ulSplitLimit)
        return true;
    closeFile();
    // A split never opens a file that is there: the writer takes the next free name.
    const QString name = splitName(m_params.qstrDestPath, m_iSplitCount++);
    if (!openFile(name)) {
        qDebug() << "ClMJPGEncodeThread: cannot start" << name;
        fail(eENCODER_STOP_WRITE_FAILED);
        return false;
    }
    m_dStartTime = dNow;
    m_dTickTime = dNow;
    return true;
}

bool ClMJPGRecording::writeVideo(const QByteArray& frame)
{
    const bool bNamed = m_muxer.isNamed();
    if (!m_muxer.writeAVIStreamData(m_sVideoStream, frame.constData(), quint32(frame.size()), true)) {
        fail(eENCODER_STOP_WRITE_FAILED);
        endSoundWithPicture();
        return false;
    }
    ++m_ulVideoChunks;
    // The file is told with its first picture, whether it got its name only now or when it was made.
    if (m_ulVideoChunks == 1 && m_named)
        m_named(m_muxer.fileName());
    // Named with this picture, its header counting everything written so far.
    if (!bNamed)
        m_header.named(m_dTickTime, chunks());
    return true;
}

void ClMJPGRecording::writeSound(const QVector<QByteArray>& sound)
{
    for (const QByteArray& b : sound) {
        if (!m_muxer.writeAVIStreamData(m_sSoundStream, b.constData(), quint32(b.size()), true)) {
            fail(eENCODER_STOP_WRITE_FAILED);
            endSoundWithPicture();
            return;
        }
        ++m_ulSoundChunks;
        m_soundBytes += quint64(b.size());
    }
}

// The sound comes in late (a sound server hands it over in blocks): when the disk fills, the sound still on its
// way cannot be written, and the pictures after the end of the sound go too.
void ClMJPGRecording::endSoundWithPicture()
{
    const quint64 ullRate = quint64(m_params.ulSampleRate) * m_params.usChannels * (m_params.usBitsPerSample / 8);
    const double p = period();
    if (m_sSoundStream < 0 || ullRate == 0 || p <= 0.0)
        return;
    const double dSound = double(m_soundBytes) / double(ullRate);
    if (m_soundBytes == 0)
        return;
    // Never more than a sound server's lag: a microphone that stalled does not cost the pictures.
    const quint32 ulMost = quint32(std::ceil(kMostSoundLag / p));
    const quint32 ulKeep =
        qMax(quint32(std::ceil(dSound / p - kTickSlack)), m_ulVideoChunks > ulMost ? m_ulVideoChunks - ulMost : 0u);
    if (ulKeep < m_ulVideoChunks)
        m_ulVideoChunks -= m_muxer.dropChunksAfter(m_sVideoStream, ulKeep);
}

double ClMJPGRecording::headerDueTime() const
{
    // An unnamed file gets its header with its name.
    return m_muxer.isNamed() ? m_header.dueTime(chunks(), m_dTickTime) : -1.0;
}

void ClMJPGRecording::updateHeaderIfDue()
{
    if (m_eStopReason == eENCODER_STOP_NORMAL)
        updateHeadersIfDue(m_clock->now());
}

// The first chunks of a file bring its header up to date at once (the tick that named it: what it wrote after the
// first picture), later ones as the schedule says; a tick or the recording's timer does it.
void ClMJPGRecording::updateHeadersIfDue(double dNow)
{
    if (!m_muxer.isNamed() || !m_header.isDue(chunks(), m_dTickTime, dNow)) {
        m_header.tickEnded();
        return;
    }
    m_header.updated(dNow, chunks());
    if (m_muxer.updateHeaders())
        return;
    if (m_muxer.linkLost()) {
        qWarning().noquote() << QStringLiteral("Recording: \"%1\" has no name any more (its folder was removed); "
                                               "the recording is stopped")
                                    .arg(m_muxer.fileName());
        fail(eENCODER_STOP_WRITE_FAILED);
        return;
    }
    qDebug() << "ClMJPGEncodeThread: the header of" << m_muxer.fileName() << "could not be brought up to date";
}

void ClMJPGRecording::tick(const QByteArray* pPulled)
{
    if (m_eStopReason != eENCODER_STOP_NORMAL || !m_muxer.isOpen())
        return;
    const double dNow = m_clock->now();
    m_dTickTime = dNow;
    QByteArray frame;
    if (!takeFrame(pPulled, &frame))
        return;
    const bool bManual = m_params.eRecType == eENCODER_REC_MANUAL;
    // A tick never writes a picture ahead of the timeline.
    const bool bWrite = !frame.isEmpty() && (bManual || framesDue(dNow) > m_ulVideoChunks);
    const QVector<QByteArray> sound = takeSound();
    if (!splitIfNeeded(dNow, bWrite ? frame : QByteArray(), sound))
        return;
    if (bWrite) {
        if (!writeVideo(frame))
            return;
        // One copy at most for a tick that was really missed.
        if (!bManual && framesDue(dNow) > m_ulVideoChunks && !writeVideo(frame))
            return;
    }
    writeSound(sound);
    if (m_eStopReason == eENCODER_STOP_NORMAL)
        updateHeadersIfDue(dNow);
}

void ClMJPGRecording::finish()
{
    if (m_params.eRecType != eENCODER_REC_CONTINUOUS)
        return;
    tick(nullptr);
    while (m_eStopReason == eENCODER_STOP_NORMAL && m_muxer.isOpen() && !m_currentJpg.isEmpty()
           && framesDue(m_dTickTime) > m_ulVideoChunks)
        tick(nullptr);
}
