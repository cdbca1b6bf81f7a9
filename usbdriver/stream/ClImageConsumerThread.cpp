/*
 * Implements the state every consumer shares: frame pacing kept as a period in seconds, the last
 * JPEG under the buffer mutex with its new-picture flag, and relays that add this consumer's
 * stream kind to the source's notices.
 */
#include "ClImageConsumerThread.h"

#include <chrono>
#include <thread>

ClImageConsumerThread::ClImageConsumerThread(QObject* parent, eKINDSTREAM kind)
    : ClWorkerThread(parent)
    , streamKind(kind)
{
    registerKindStream();
}

void ClImageConsumerThread::setFrate(int frate)
{
    // Zero or negative rates are ignored, and the previous period stays (0.1 by default).
    if (frate > 0)
        period.store(1.0 / frate);
}

int ClImageConsumerThread::getFrate() const
{
    // The period is read back as a truncated rate; the default 0.1 gives 10.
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

bool ClImageConsumerThread::lockBuffer()
{
    // The holders only swap a shared byte array: a short poll is enough.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBufferLockMs);
    while (!bufferMutex.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Polls every 50 µs until the deadline.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

bool ClImageConsumerThread::takeLastJpeg(QByteArray* jpeg, bool* isNew)
{
    // When the lock cannot be had, it returns false and writes neither output.
    if (!lockBuffer())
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
    std::lock_guard<std::mutex> lock(bufferMutex);
    lastJpeg = QByteArray();
}

void ClImageConsumerThread::slotStartZeroImage(qint32 lProductId)
{
    // With the last JPEG dropped, a take during the zero-image span finds no picture and no new
    // flag.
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
