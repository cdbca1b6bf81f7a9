#ifndef CLSOURCEIMAGETHREAD_H
#define CLSOURCEIMAGETHREAD_H

#include "ClStopSignal.h"
#include "UsbDriverTypes.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <QVariant>

#include <atomic>

class ClImDrvCtrl;

// The frame pump: asks the camera for one picture per frame period through the controller and hands each JPEG
// on. Carries the zero-image state and gives the stream up after too many failed transfers.
class ClSourceImageThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kRetryFailureLimit = 150;

    ClSourceImageThread(QObject* parent, ClImDrvCtrl* ctrl);
    ~ClSourceImageThread() override;

    void setFrate(int frate);
    int getFrate() const;
    void setPeriod(double seconds) { period.store(seconds); }
    void setRectId(eKINDRECTID id) { rectId.store(static_cast<int>(id)); }
    eKINDRECTID getRectId() const { return static_cast<eKINDRECTID>(rectId.load()); }
    void setQuality(int value) { quality.store(value); }
    int getQuality() const { return quality.load(); }

    // The last picture, when param asks for the area and quality this stream runs at: 0, else -9.
    int getStreamingImage(QVariant& param);

    // Sets the stop flag and wakes the loop.
    void stop() { stopSignal.request(); }
    bool isStopRequested() const { return stopSignal.isSet(); }

public slots:
    void slotLoopTerminate();

signals:
    void sigSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data);
    void sigStartZeroImage(qint32 lProductId);
    void sigEndZeroImage(qint32 lProductId);
    void sigTerminate(qint32 lProductId);
    void sigGetStreamFail(qint32 lProductId);

protected:
    void run() override;

private:
    enum class Turn { Next, NextAtOnce, Leave };
    Turn handleAnswer(int result, const QVariant& answer, double t0);
    void setLastPicture(const QByteArray& picture);

    ClStopSignal stopSignal;
    bool zeroImage = false; // the loop's own state
    std::atomic<int> rectId{KIND_RECT_ID_1};
    QMutex pictureMutex;    // guards lastPicture between the loop and still captures
    QByteArray lastPicture;
    ClImDrvCtrl* ctrl;
    std::atomic<double> period{1.0 / 30.0};
    std::atomic<int> quality{80};
    int retryFailures = 0;
    int key;
};

#endif // CLSOURCEIMAGETHREAD_H
