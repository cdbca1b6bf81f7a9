#include "ClRawImageThread.h"

#include "QtDXUTTimer.h"

#include <QDebug>

ClRawImageThread::ClRawImageThread(QObject* parent) : ClImageConsumerThread(parent, KIND_STREAM_RAW) {}

ClRawImageThread::~ClRawImageThread()
{
    // Joined before the members go.
    stopAndJoin();
}

void ClRawImageThread::slotSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data)
{
    noteSource(lProductId, lStatus);
    if (data.isEmpty()) {
        // An empty picture ends the stream of decoded pictures.
        stop();
        clearLastJpeg();
        return;
    }
    if (!lockBuffer())
        return; // dropped
    lastJpeg = data;
    newPicture.store(true);
    bufferMutex.unlock();
}

void ClRawImageThread::work()
{
    QtDXUTTimer stopwatch;
    while (!stopSignal.isSet()) {
        const double t0 = stopwatch.getAbsoluteTime();
        QByteArray jpeg;
        bool isNew = false;
        if (!takeLastJpeg(&jpeg, &isNew))
            continue;
        if (isNew) {
            // The pictures handed on before stay with their receivers; this one decodes into one they let go.
            if (!pictures.decodeNext(decoder, jpeg))
                qWarning("usbdriver: camera %08x: a picture did not decode; frame skipped", key.load());
        } else if (jpeg.isNull() && !pictures.current().isNull()) {
            pictures.clear();
        }
        if (!pictures.current().isNull() && !jpeg.isNull())
            emit sigRawImage(key.load(), status.load(), pictures.current());
        stopSignal.sleepRestOfPeriod(period.load(), t0, stopwatch.getAbsoluteTime());
    }
    emit sigTerminate(key.load(), KIND_STREAM_RAW);
}
