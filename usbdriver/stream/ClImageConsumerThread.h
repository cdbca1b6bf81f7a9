#ifndef CLIMAGECONSUMERTHREAD_H
#define CLIMAGECONSUMERTHREAD_H

#include "ClWorkerThread.h"
#include "UsbStreamTypes.h"

#include <QByteArray>

#include <atomic>
#include <mutex>

// What the two consumers of a frame pump share: the last JPEG from the source under a buffer mutex, the
// new-picture flag, the pacing period, the stop request, and the zero-image and stream-fail relays.
class ClImageConsumerThread : public ClWorkerThread
{
    Q_OBJECT
public:
    static constexpr int kBufferLockMs = 1000;

    ClImageConsumerThread(QObject* parent, eKINDSTREAM kind);

    eKINDSTREAM kind() const { return streamKind; }
    void setFrate(int frate);
    int getFrate() const;

public slots:
    void slotLoopTerminate();
    virtual void slotSourceImage(qint32 lProductId, qint32 lStatus, QByteArray data) = 0;
    void slotStartZeroImage(qint32 lProductId);
    void slotEndZeroImage(qint32 lProductId);
    void slotGetStreamFail(qint32 lProductId);

signals:
    void sigStartZeroImage(qint32 lProductId, eKINDSTREAM iStream);
    void sigEndZeroImage(qint32 lProductId, eKINDSTREAM iStream);
    void sigTerminate(qint32 lProductId, eKINDSTREAM iStream);
    void sigGetStreamFail(qint32 lProductId, eKINDSTREAM eKind);

protected:
    // The last JPEG and whether it is new since the consumer last took it. A null JPEG when the lock cannot
    // be had within kBufferLockMs; taking a new JPEG clears the flag.
    bool takeLastJpeg(QByteArray* jpeg, bool* isNew);
    void clearLastJpeg();
    void noteSource(qint32 lProductId, qint32 lStatus);
    // Takes the buffer mutex, waiting up to kBufferLockMs; false when it could not be had.
    bool lockBuffer();

    std::atomic<bool> newPicture{false};
    std::mutex bufferMutex; // guards lastJpeg
    QByteArray lastJpeg;
    std::atomic<double> period{0.1};
    std::atomic<int> key{0};
    std::atomic<int> status{0};

private:
    const eKINDSTREAM streamKind;
};

#endif // CLIMAGECONSUMERTHREAD_H
