/*
 * Writes pictures as separate JPEG files with an Exif header, each named by the wall-clock time it
 * was written. run() starts the thread's event loop. A timer runs it at the frame rate for
 * continuous recordings and every ulInterval seconds for interval ones; a manual trigger runs it
 * on demand. Each firing calls slotTimerFired, which takes one frame and writes it. Continuous
 * recordings use the newest pushed JPEG, kept under m_videoMutex with serial numbers; the other
 * types pull one through sigReqJpgCapture. Each file written is announced through sigFileNamed.
 */
#include "ClJPGThroughoutThread.h"

#include "ClExifMaker.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

ClJPGThroughoutThread::~ClJPGThroughoutThread()
{
    if (isRunning()) {
        slotThreadEnd();
        wait();
    }
}

QString ClJPGThroughoutThread::fileNameAt(const QString& strPath, const QDateTime& time)
{
    QString name = strPath;
    // A path with no dot is returned unchanged, so every picture of it gets the same name.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.insert(dot, time.toString(QStringLiteral("_yyyyMMddHHmmsszzz")));
    return name;
}

void ClJPGThroughoutThread::run()
{
    QTimer periodic;
    connect(&periodic, &QTimer::timeout, this, &ClJPGThroughoutThread::slotTimerFired);
    // At 25 frames per second this gives 40 ms; a frame rate of 0 falls back to 1 s, an interval
    // of 0 to 1 s, and manual recordings get no periodic timer.
    if (m_params.eRecType == eENCODER_REC_CONTINUOUS)
        periodic.start(m_params.usFrameRate ? 1000 / m_params.usFrameRate : 1000);
    else if (m_params.eRecType == eENCODER_REC_INTERVAL)
        periodic.start(int(qMax<quint32>(m_params.ulInterval, 1) * 1000));
    // The first picture is written as soon as the loop runs, not one period later.
    QTimer::singleShot(0, this, &ClJPGThroughoutThread::slotTimerFired);
    exec();
    periodic.stop();
    reportStop(requestedReason());
}

bool ClJPGThroughoutThread::takeFrame(QByteArray* pFrame)
{
    if (m_params.eRecType != eENCODER_REC_CONTINUOUS) {
        QVariant data;
        qint32 iType = -1;
        emit sigReqJpgCapture(data, iType);
        *pFrame = data.toByteArray();
        return !pFrame->isEmpty();
    }
    std::lock_guard<std::mutex> lock(m_videoMutex);
    // Equal serials mean no picture came since the last one taken, so a continuous recording never
    // writes the same picture twice.
    if (m_ullNewestSerial == m_ullTakenSerial)
        return false;
    m_ullTakenSerial = m_ullNewestSerial;
    *pFrame = m_newestJpg;
    return !pFrame->isEmpty();
}

void ClJPGThroughoutThread::writeFrame(const QByteArray& jpg)
{
    QImage picture = QImage::fromData(jpg, "jpg");
    QByteArray out;
    if (!ClExifMaker::makeExif(picture, out))
        return;
    QFile file(fileNameAt(m_params.qstrDestPath, QDateTime::currentDateTime()));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return;
    file.close();
    emit sigFileNamed(file.fileName());
}

void ClJPGThroughoutThread::slotTimerFired()
{
    QByteArray frame;
    if (takeFrame(&frame))
        writeFrame(frame);
}

void ClJPGThroughoutThread::slotAddVideoDataRaw(QImage in_clNewVideoData)
{
    Q_UNUSED(in_clNewVideoData);
}

void ClJPGThroughoutThread::slotAddVideoDataJpg(QByteArray in_clNewVideoData)
{
    if (in_clNewVideoData.isEmpty())
        return;
    // A picture arriving while takeFrame holds the lock is dropped rather than blocking its
    // sender.
    std::unique_lock<std::mutex> lock(m_videoMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    m_newestJpg = in_clNewVideoData;
    ++m_ullNewestSerial;
}

void ClJPGThroughoutThread::slotAddAudioData(QByteArray in_clNewSoundData)
{
    Q_UNUSED(in_clNewSoundData);
}

void ClJPGThroughoutThread::slotManualRecTrigger()
{
    if (isRunning() && m_params.eRecType == eENCODER_REC_MANUAL)
        slotTimerFired();
}
