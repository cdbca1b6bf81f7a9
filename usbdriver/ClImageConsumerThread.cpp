/*
 * Holds the state a frame source and a consumer thread share. Incoming JPEGs land in lastJpeg
 * under bufferMutex, and takeLastJpeg hands each one out as new only once. The zero-image and
 * stream-fail slots clear the buffer before relaying with this thread's stream kind.
 */
#include "ClImageConsumerThread.h"

#include <QMutexLocker>

ClImageConsumerThread::ClImageConsumerThread(QObject* parent, eKINDSTREAM kind)
    : QThread(parent), streamKind(kind)
{
    registerKindStream();
}

ClImageConsumerThread::~ClImageConsumerThread()
{
    // The owner joins first; this only makes sure no running loop is ever destroyed.
    stop();
    // The stop request comes before wait, or a loop that ends only on that request would keep wait
    // from returning.
    wait();
}

void ClImageConsumerThread::setFrate(int frate)
{
    // A rate of zero or less is ignored and the period stays as it was; the default period of 0.1
    // s reads back as 10.
    if (frate > 0)
        period.store(1.0 / frate);
}

int ClImageConsumerThread::getFrate() const
{
    return static_cast<int>(1.0 / period.load());
}

void ClImageConsumerThread::slotLoopTerminate()
{
    stop();
}

void ClImageConsumerThread::noteSource(qint32 lProductId, qint32 lStatus)
{
    key.store(lProductId);
    status.store(lStatus);
}

bool ClImageConsumerThread::takeLastJpeg(QByteArray* jpeg, bool* isNew)
{
    // On time-out it returns false and leaves *jpeg and *isNew as they were.
    if (!bufferMutex.tryLock(kBufferLockMs))
        return false;
    *jpeg = lastJpeg;
    *isNew = newPicture.load() && !lastJpeg.isNull();
    if (*isNew)
        newPicture.store(false);
    bufferMutex.unlock();
    return true;
}

void ClImageConsumerThread::clearLastJpeg()
{
    QMutexLocker lock(&bufferMutex);
    // Once cleared, the buffer is null, and takeLastJpeg never reports a null JPEG as new.
    lastJpeg = QByteArray();
}

void ClImageConsumerThread::slotStartZeroImage(qint32 lProductId)
{
    clearLastJpeg();
    emit sigStartZeroImage(lProductId, streamKind);
}

void ClImageConsumerThread::slotEndZeroImage(qint32 lProductId)
{
    emit sigEndZeroImage(lProductId, streamKind);
}

void ClImageConsumerThread::slotGetStreamFail(qint32 lProductId)
{
    clearLastJpeg();
    emit sigGetStreamFail(lProductId, streamKind);
}
