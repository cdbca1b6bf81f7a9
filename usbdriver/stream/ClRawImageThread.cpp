#include "ClRawImageThread.h"

#include "QtDXUTTimer.h"

#include <QDebug>

ClRawImageThread::ClRawImageThread(QObject* parent) : ClImageConsumerThread(parent, KIND_STREAM_RAW)
{
}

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
            // The picture handed on last stays with its receivers; this one decodes into the one before.
            std::swap(decoded, spare);
            if (!decoder.decode(jpeg, &decoded)) {
                std::swap(decoded, spare);
                qWarning("usbdriver: camera %08x: a picture did not decode; frame skipped", key.load());
            }
        } else if (jpeg.isNull() && !decoded.isNull()) {
            decoded = QImage();
            spare = QImage();
        }
        if (!decoded.isNull() && !jpeg.isNull())
            emit sigRawImage(key.load(), status.load(), decoded);
        stopSignal.sleepRestOfPeriod(period.load(), t0, stopwatch.getAbsoluteTime());
    }
    emit sigTerminate(key.load(), KIND_STREAM_RAW);
}
