// The stream side of ClImDrvCtrl: the frame pump threads, their wiring, and stopping and joining them.
#include "ClImDrvCtrl.h"

#include "ClJpegImageThread.h"
#include "ClRawImageThread.h"
#include "ClSendFileThread.h"
#include "ClSourceImageThread.h"
#include "ClUsbDriver.h"

#include <QDebug>

#include <mutex>

ClImageConsumerThread* ClImDrvCtrl::consumerOf(eKINDSTREAM kind) const
{
    if (kind == KIND_STREAM_RAW)
        return rawThread;
    if (kind == KIND_STREAM_JPEG)
        return jpegThread;
    return nullptr;
}

void ClImDrvCtrl::clearConsumer(eKINDSTREAM kind)
{
    if (kind == KIND_STREAM_RAW)
        rawThread = nullptr;
    else if (kind == KIND_STREAM_JPEG)
        jpegThread = nullptr;
}

bool ClImDrvCtrl::isStreaming(eKINDSTREAM kind)
{
    ClImageConsumerThread* consumer = consumerOf(kind);
    // Only a running consumer counts; the source thread is not looked at.
    return consumer && consumer->isRunning();
}

int ClImDrvCtrl::startStream(ClUsbDriver* driver, eKINDSTREAM kind, int frate, int quality)
{
    if (!initialised)
        return UsbResult::NotInitialised;
    // Rates out of range fall back to 30; for example, both 0 and 45 become 30.
    if (frate < 1 || frate > 30)
        frate = 30;
    if (kind != KIND_STREAM_JPEG && kind != KIND_STREAM_RAW)
        return UsbResult::CommandFailed;
    // A consumer or source that ended by itself counts as absent.
    if (ClImageConsumerThread* ended = consumerOf(kind); ended && ended->isFinished()) {
        if (sourceThread)
            unwire(ended);
        // A wait of 0 only queues the thread; reapRetired deletes it once no running source can
        // still call it.
        retire(ended, 0);
        clearConsumer(kind);
    }
    if (sourceThread && sourceThread->isFinished()) {
        retire(sourceThread, 0);
        sourceThread = nullptr;
    }
    const QThread::Priority priority = QThread::currentThread()->priority();
    // A source is made only when none remains, so a second stream kind joins the running source,
    // and this call's frate and quality are not applied to that source.
    const bool newSource = !sourceThread;
    if (newSource)
        makeSource(frate, quality);
    ClImageConsumerThread* consumer = nullptr;
    // Starting a kind that already streams makes nothing new and still returns 0; its frame rate
    // stays as it was.
    if (!consumerOf(kind)) {
        consumer = makeConsumer(driver, kind, frate);
        if (kind == KIND_STREAM_RAW)
            rawThread = static_cast<ClRawImageThread*>(consumer);
        else
            jpegThread = static_cast<ClJpegImageThread*>(consumer);
    }
    // The source starts once its consumers are wired, so that no zero-image notice or picture is lost.
    if (newSource)
        sourceThread->start(priority);
    if (consumer)
        consumer->start(priority);
    reapRetired();
    return 0;
}

void ClImDrvCtrl::makeSource(int frate, int quality)
{
    sourceThread = new ClSourceImageThread(this, this);
    QVariant area;
    // The area comes through CommandPresenter, which takes the command mutex. When that call
    // fails, the source gets area 0, which lies outside the enum's 1 to 4.
    const int result = CommandPresenter(CameraCmd::GetRectId, area);
    sourceThread->setRectId(result == 0 ? area.value<eKINDRECTID>() : static_cast<eKINDRECTID>(0));
    // The source's end notice comes back to slotSourceTerminate, which stops both streams.
    connect(sourceThread, &ClSourceImageThread::sigTerminate, this, &ClImDrvCtrl::slotSourceTerminate);
    sourceThread->setFrate(frate);
    sourceThread->setQuality(quality);
    // Consumers still running from an earlier source are fed by this one.
    for (ClImageConsumerThread* consumer :
         {static_cast<ClImageConsumerThread*>(rawThread), static_cast<ClImageConsumerThread*>(jpegThread)}) {
        if (consumer)
            wire(consumer);
    }
}

// Relays to the front end are connected only when driver is not null. The consumer gets its rate
// and is wired to the current source before it is returned, and startStream starts it.
ClImageConsumerThread* ClImDrvCtrl::makeConsumer(ClUsbDriver* driver, eKINDSTREAM kind, int frate)
{
    ClImageConsumerThread* consumer;
    if (kind == KIND_STREAM_RAW) {
        auto* raw = new ClRawImageThread(this);
        if (driver)
            connect(raw, &ClRawImageThread::sigRawImage, driver, &ClUsbDriver::sigRawImage);
        consumer = raw;
    } else {
        auto* jpeg = new ClJpegImageThread(this);
        if (driver)
            connect(jpeg, &ClJpegImageThread::sigJpegImage, driver, &ClUsbDriver::sigJpegImage);
        consumer = jpeg;
    }
    if (driver) {
        connect(consumer, &ClImageConsumerThread::sigStartZeroImage, driver, &ClUsbDriver::slotStartZeroImage);
        connect(consumer, &ClImageConsumerThread::sigEndZeroImage, driver, &ClUsbDriver::slotEndZeroImage);
        connect(consumer, &ClImageConsumerThread::sigTerminate, driver, &ClUsbDriver::sigTerminate);
        connect(consumer, &ClImageConsumerThread::sigGetStreamFail, driver, &ClUsbDriver::sigGetStreamFail);
    }
    consumer->setFrate(frate);
    wire(consumer);
    return consumer;
}

void ClImDrvCtrl::wire(ClImageConsumerThread* consumer)
{
    // The decoded-image consumer takes pictures on the source thread itself.
    const auto type = consumer->kind() == KIND_STREAM_RAW ? Qt::DirectConnection : Qt::AutoConnection;
    // The connections are made under the source's wiring mutex, the same mutex unwire takes.
    std::lock_guard<std::mutex> lock(sourceThread->wiringMutex());
    connect(sourceThread, &ClSourceImageThread::sigStartZeroImage, consumer,
            &ClImageConsumerThread::slotStartZeroImage);
    connect(sourceThread, &ClSourceImageThread::sigEndZeroImage, consumer, &ClImageConsumerThread::slotEndZeroImage);
    connect(sourceThread, &ClSourceImageThread::sigSourceImage, consumer, &ClImageConsumerThread::slotSourceImage,
            type);
    connect(sourceThread, &ClSourceImageThread::sigGetStreamFail, consumer, &ClImageConsumerThread::slotGetStreamFail);
}

void ClImDrvCtrl::unwire(ClImageConsumerThread* consumer)
{
    if (!sourceThread)
        return;
    std::lock_guard<std::mutex> lock(sourceThread->wiringMutex());
    // Cuts every connection from the source to this consumer in one call.
    disconnect(sourceThread, nullptr, consumer, nullptr);
}

int ClImDrvCtrl::stopStream(eKINDSTREAM kind)
{
    if (!initialised)
        return UsbResult::NotInitialised;
    // Stops run one at a time, since slotSourceTerminate calls stopStream twice in a row.
    std::lock_guard<std::mutex> lock(streamMutex);
    ClImageConsumerThread* consumer = consumerOf(kind);
    if (consumer) {
        consumer->stop();
        unwire(consumer);
        // The consumer is stopped and cut off from the source before the wait of up to
        // kConsumerWaitMs, so no new picture reaches it while it winds down. It is deleted later,
        // in reapRetired.
        retire(consumer, kConsumerWaitMs);
        clearConsumer(kind);
    }
    // The source stops only when no consumer remains: with raw and JPEG both running, stopping raw
    // leaves the source feeding JPEG.
    if (!rawThread && !jpegThread && sourceThread) {
        ClSourceImageThread* source = sourceThread;
        stopSource();
        // The pump's closing zero-image end found its consumers already cut off: the last one passes it on.
        if (consumer && source->isFinished() && source->endedInZeroImage())
            consumer->slotEndZeroImage(key);
    }
    // Returns 0 even when no stream of this kind existed.
    reapRetired();
    return 0;
}

void ClImDrvCtrl::stopSource()
{
    // The flag shared with the stoppable backend stays raised through the stop and the wait, then
    // is lowered, so the next source starts with it clear.
    stopping->store(true);
    sourceThread->stop();
    // Waits up to kSourceWaitMs (20 s); a source still running after that stays in retired.
    retire(sourceThread, kSourceWaitMs);
    sourceThread = nullptr;
    stopping->store(false);
}

void ClImDrvCtrl::retire(ClWorkerThread* thread, int ms)
{
    // A wait of 0 skips the join altogether; either way, the thread is deleted only by reapRetired
    // or joinAll.
    if (ms > 0 && !thread->join(ms))
        qWarning("usbdriver: camera %08x: a stream thread did not stop in %d ms; it is joined later", key, ms);
    retired.append(thread);
}

void ClImDrvCtrl::reapRetired()
{
    // A consumer may still be called by a running source (direct connection): only delete once none runs.
    if (sourceThread && !sourceThread->isFinished())
        return;
    for (auto it = retired.begin(); it != retired.end();) {
        // A thread that was never started also counts as done; each one is joined before it is
        // deleted.
        if ((*it)->isFinished() || !(*it)->isRunning()) {
            (*it)->join();
            delete *it;
            it = retired.erase(it);
        } else {
            ++it;
        }
    }
}

void ClImDrvCtrl::joinAll()
{
    // Every thread is asked to stop before any is joined, so their stops overlap instead of
    // following one another; the joins have no time limit.
    stopping->store(true);
    QList<ClWorkerThread*> threads = retired;
    for (ClWorkerThread* t : {static_cast<ClWorkerThread*>(sourceThread), static_cast<ClWorkerThread*>(rawThread),
                              static_cast<ClWorkerThread*>(jpegThread)}) {
        if (t)
            threads.append(t);
    }
    if (sourceThread)
        sourceThread->stop();
    if (rawThread)
        rawThread->stop();
    if (jpegThread)
        jpegThread->stop();
    for (ClSendFileThread* upload : uploadThreads) {
        upload->stop();
        threads.append(upload);
    }
    for (ClWorkerThread* t : threads)
        t->join();
    // The pointers and lists are emptied before the threads are deleted, so nothing here still
    // names a deleted thread.
    sourceThread = nullptr;
    rawThread = nullptr;
    jpegThread = nullptr;
    retired.clear();
    uploadThreads.clear();
    qDeleteAll(threads);
    stopping->store(false);
}

void ClImDrvCtrl::slotSourceTerminate(int)
{
    // Only a current source that has ended stops the streams: the notice of a source stopped and replaced
    // since may arrive late.
    if (!sourceThread || !sourceThread->isFinished())
        return;
    // With only raw running, this first call stops the source; with both running, the second call
    // does.
    stopStream(KIND_STREAM_RAW);
    stopStream(KIND_STREAM_JPEG);
}

void ClImDrvCtrl::setFrameRate(int frate, eKINDSTREAM kind)
{
    // Only the consumer's pacing changes; the source keeps the rate it was made with.
    std::unique_lock<std::mutex> lock(commandMutex);
    if (ClImageConsumerThread* consumer = consumerOf(kind))
        consumer->setFrate(frate);
}

int ClImDrvCtrl::getFrameRate(eKINDSTREAM kind)
{
    std::unique_lock<std::mutex> lock(commandMutex);
    ClImageConsumerThread* consumer = consumerOf(kind);
    return consumer ? consumer->getFrate() : 0;
}

void ClImDrvCtrl::setQuality(int quality, eKINDSTREAM kind)
{
    std::unique_lock<std::mutex> lock(commandMutex);
    // Quality belongs to the one source that both kinds share, so setting it for either kind
    // changes both streams.
    if ((kind == KIND_STREAM_JPEG || kind == KIND_STREAM_RAW) && sourceThread)
        sourceThread->setQuality(quality);
}

int ClImDrvCtrl::getQuality(eKINDSTREAM kind)
{
    std::unique_lock<std::mutex> lock(commandMutex);
    if ((kind == KIND_STREAM_JPEG || kind == KIND_STREAM_RAW) && sourceThread)
        return sourceThread->getQuality();
    // 0 when no source exists.
    return 0;
}

int ClImDrvCtrl::getStreamingImage(QVariant& param)
{
    // Answers CommandFailed when no source is running; it takes neither mutex.
    if (!sourceThread || !sourceThread->isRunning())
        return UsbResult::CommandFailed;
    return sourceThread->getStreamingImage(param);
}
