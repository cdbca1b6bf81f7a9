/*
 * Turns the JPEG bytes arriving through slotSourceImage into QImages on this thread's loop. The
 * slot stores only the latest bytes under the buffer lock and flags them new. work decodes flagged
 * bytes and, each period, emits the last decoded image while bytes are held. An empty arrival
 * stops the loop and clears the held bytes.
 */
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
    // Each arrival replaces the one before it, so pictures that arrive faster than work takes them
    // are skipped. The unlock pairs with the successful lockBuffer above.
    lastJpeg = data;
    newPicture.store(true);
    bufferMutex.unlock();
}

void ClRawImageThread::work()
{
    QtDXUTTimer stopwatch;
    // A picture flagged before the loop began is not treated as new.
    newPicture.store(false);
    while (!stopSignal.isSet()) {
        const double t0 = stopwatch.getAbsoluteTime();
        QByteArray jpeg;
        bool isNew = false;
        // When nothing can be taken, the loop goes round again at once, without the period sleep.
        if (!takeLastJpeg(&jpeg, &isNew))
            continue;
        if (isNew) {
            QImage next;
            if (next.loadFromData(jpeg, "JPG"))
                decoded = next;
            else
                qWarning("usbdriver: camera %08x: a picture did not decode; frame skipped", key.load());
        } else if (jpeg.isNull() && !decoded.isNull()) {
            // Null bytes mean the held picture was cleared, so the decoded image is dropped and
            // emitting stops.
            decoded = QImage();
        }
        // A picture that fails to decode keeps the previous decoded image, which is emitted again.
        if (!decoded.isNull() && !jpeg.isNull())
            emit sigRawImage(key.load(), status.load(), decoded);
        // Sleeps only what is left of the period after this round's work.
        stopSignal.sleepRestOfPeriod(period.load(), t0, stopwatch.getAbsoluteTime());
    }
    emit sigTerminate(key.load(), KIND_STREAM_RAW);
}
