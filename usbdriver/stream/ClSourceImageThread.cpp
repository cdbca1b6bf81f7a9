/*
 * Runs the frame pump: each turn asks the controller for a picture at the current area and
 * quality, and handleAnswer turns the result into signals and a choice to go on, go on without
 * pacing, or leave. Every signal is emitted under the wiring mutex. The last good JPEG is kept
 * under pictureMutex for getStreamingImage, which still captures call from other threads.
 */
#include "ClSourceImageThread.h"

#include "ClImDrvCtrl.h"
#include "QtDXUTTimer.h"

#include <QStringList>

ClSourceImageThread::ClSourceImageThread(QObject* parent, ClImDrvCtrl* controller)
    : ClWorkerThread(parent)
    , ctrl(controller)
    , key(controller ? controller->getProductId() : 0)
{
}

ClSourceImageThread::~ClSourceImageThread()
{
    // The owner joins first; this only makes sure no running loop is ever destroyed.
    stopAndJoin();
}

void ClSourceImageThread::setFrate(int frate)
{
    // Zero or negative rates keep the old period; 25 gives 0.04 s.
    if (frate > 0)
        period.store(1.0 / frate);
}

int ClSourceImageThread::getFrate() const
{
    // Truncates toward zero, so a period that does not invert to a whole number reads one lower.
    return static_cast<int>(1.0 / period.load());
}

void ClSourceImageThread::slotLoopTerminate()
{
    stop();
}

void ClSourceImageThread::setLastPicture(const QByteArray& picture)
{
    std::lock_guard<std::mutex> lock(pictureMutex);
    lastPicture = picture;
}

int ClSourceImageThread::getStreamingImage(QVariant& param)
{
    if (param.userType() != QMetaType::QStringList)
        return UsbResult::CommandFailed;
    const QStringList request = param.toStringList();
    // The quality is compared as text: {"1", "80"} matches area 1 at quality 80, but "080" does
    // not.
    if (request.size() < 2 || request.at(0).toInt() != rectId.load()
        || request.at(1) != QString::number(quality.load()))
        return UsbResult::CommandFailed;
    std::lock_guard<std::mutex> lock(pictureMutex);
    if (lastPicture.isEmpty())
        return UsbResult::CommandFailed;
    // A deep copy, so the caller's bytes share nothing with the kept picture.
    param = QVariant(QByteArray(lastPicture.constData(), lastPicture.size()));
    return 0;
}

template <typename Emit>
void ClSourceImageThread::wired(Emit emitSignal)
{
    std::lock_guard<std::mutex> lock(wiring);
    // Slots reached by direct connection run while the mutex is held, so they must not lock
    // wiringMutex themselves.
    emitSignal();
}

void ClSourceImageThread::work()
{
    QtDXUTTimer stopwatch;
    QVariant request;
    while (!stopSignal.isSet()) {
        const double t0 = stopwatch.getAbsoluteTime();
        // Rebuilt each turn because the command replaces request with its answer.
        request = QVariant(QStringList{QString::number(rectId.load()), QString::number(quality.load())});
        const int result = ctrl->CommandPresenter(CameraCmd::Picture, request);
        // An exchange cut short by a stop is no failure of the camera.
        if (result != 0 && stopSignal.isSet())
            break;
        if (handleAnswer(result, request, stopwatch, t0) == Turn::Leave)
            break;
    }
    // A stream that ends in the zero-image state closes it before the terminate signal.
    if (zeroImage)
        wired([this] { emit sigEndZeroImage(key); });
    wired([this] { emit sigTerminate(key); });
}

ClSourceImageThread::Turn ClSourceImageThread::handleAnswer(int result, const QVariant& answer, QtDXUTTimer& stopwatch,
                                                            double t0)
{
    switch (result) {
    case 0: {
        // The zero-image state ends before the first new picture goes out.
        if (zeroImage) {
            wired([this] { emit sigEndZeroImage(key); });
            zeroImage = false;
        }
        // An answer of another type sends nothing but still paces the frame.
        if (answer.userType() == QMetaType::QByteArray) {
            const QByteArray picture = answer.toByteArray();
            setLastPicture(picture);
            wired([this, &picture] { emit sigSourceImage(key, 0, picture); });
        }
        stopSignal.sleepRestOfPeriod(period.load(), t0, stopwatch.getAbsoluteTime());
        return Turn::Next;
    }
    case UsbResult::NoPicture:
        if (!zeroImage) {
            // Clearing the kept picture makes still captures from the stream fail while no picture
            // comes.
            setLastPicture(QByteArray());
            wired([this] { emit sigStartZeroImage(key); });
            zeroImage = true;
        }
        return Turn::NextAtOnce;
    case UsbResult::RetriesExhausted:
        // The count is never reset: 150 failures are retried at once, and the 151st gives up the
        // stream.
        if (retryFailures++ < kRetryFailureLimit)
            return Turn::NextAtOnce;
        wired([this] { emit sigGetStreamFail(key); });
        return Turn::Leave;
    case UsbResult::Failure:
        // The camera is closed or gone: stay quiet until stopped.
        while (!stopSignal.sleepFor(1000)) {}
        return Turn::Leave;
    default:
        wired([this] { emit sigGetStreamFail(key); });
        // Unlike the other exits, this one sets the stop flag itself.
        stopSignal.request();
        return Turn::Leave;
    }
}
