#ifndef CLSOURCEIMAGETHREAD_H
#define CLSOURCEIMAGETHREAD_H

#include "ClWorkerThread.h"
#include "UsbDriverTypes.h"

#include <QByteArray>
#include <QVariant>

#include <atomic>
#include <mutex>

class ClImDrvCtrl;
class QtDXUTTimer;

// The frame pump: asks the camera for one picture per frame period through the controller and hands each JPEG
// on. Carries the zero-image state and gives the stream up after too many failed transfers.
class ClSourceImageThread : public ClWorkerThread
{
    Q_OBJECT
public:
    static constexpr int kRetryFailureLimit = 150;

    ClSourceImageThread(QObject* parent, ClImDrvCtrl* ctrl);
    ~ClSourceImageThread() override;

    void setFrate(int frate);
    int getFrate() const;
    void setRectId(eKINDRECTID id) { rectId.store(static_cast<int>(id)); }
    eKINDRECTID getRectId() const { return static_cast<eKINDRECTID>(rectId.load()); }
    void setQuality(int value) { quality.store(value); }
    int getQuality() const { return quality.load(); }

    // Whether the loop ended in the zero-image state; read only once the thread has finished.
    bool endedInZeroImage() const { return zeroImage; }

    // The last picture, when param asks for the area and quality this stream runs at: 0, else -9.
    int getStreamingImage(QVariant& param);

    // Held while the loop emits and while consumers are connected to or cut from it, so a consumer is only
    // reached once its wiring is complete.
    std::mutex& wiringMutex() { return wiring; }

public slots:
    void slotLoopTerminate();

signals:
    void sigSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data);
    void sigStartZeroImage(qint32 lProductId);
    void sigEndZeroImage(qint32 lProductId);
    void sigTerminate(qint32 lProductId);
    void sigGetStreamFail(qint32 lProductId);

protected:
    void work() override;

private:
    enum class Turn { Next, NextAtOnce, Leave };
    // stopwatch is the loop's own, read again to sleep out the rest of the frame period.
    Turn handleAnswer(int result, const QVariant& answer, QtDXUTTimer& stopwatch, double t0);
    void setLastPicture(const QByteArray& picture);
    // Emits under the wiring mutex.
    template <typename Emit>
    void wired(Emit emitSignal);

    std::mutex wiring;
    bool zeroImage = false; // the loop's own state
    std::atomic<int> rectId{KIND_RECT_ID_1};
    std::mutex pictureMutex; // guards lastPicture between the loop and still captures
    QByteArray lastPicture;
    ClImDrvCtrl* ctrl;
    std::atomic<double> period{1.0 / 30.0};
    std::atomic<int> quality{80};
    int retryFailures = 0;
    int key;
};

#endif // CLSOURCEIMAGETHREAD_H
