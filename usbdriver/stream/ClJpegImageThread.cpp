/*
 * Relays the newest camera JPEG unchanged: the slot keeps only the latest data under bufferMutex,
 * and the loop hands it on once when new, paced to the period.
 */
#include "ClJpegImageThread.h"

#include "QtDXUTTimer.h"

#include <mutex>

ClJpegImageThread::ClJpegImageThread(QObject* parent) : ClImageConsumerThread(parent, KIND_STREAM_JPEG) {}

ClJpegImageThread::~ClJpegImageThread()
{
    // Joined before the members go.
    stopAndJoin();
}

void ClJpegImageThread::slotSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data)
{
    noteSource(lProductId, lStatus);
    // Empty data only records the product id and status; the last kept JPEG stays.
    if (data.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(bufferMutex);
    lastJpeg = data;
    newPicture.store(true);
}

void ClJpegImageThread::work()
{
    QtDXUTTimer stopwatch;
    while (!stopSignal.isSet()) {
        const double t0 = stopwatch.getAbsoluteTime();
        QByteArray jpeg;
        bool isNew = false;
        // With nothing new the loop polls again after 1 ms instead of sleeping a whole period.
        if (takeLastJpeg(&jpeg, &isNew) && isNew) {
            emit sigJpegImage(key.load(), status.load(), jpeg);
            stopSignal.sleepRestOfPeriod(period.load(), t0, stopwatch.getAbsoluteTime());
        } else {
            stopSignal.sleepFor(1);
        }
    }
    emit sigTerminate(key.load(), KIND_STREAM_JPEG);
}
