#ifndef CLIMAGECONSUMERTHREAD_H
#define CLIMAGECONSUMERTHREAD_H

#include "ClStopSignal.h"
#include "UsbStreamTypes.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>

#include <atomic>

// What the two consumers of a frame pump share: the last JPEG from the source under a buffer mutex, the
// new-picture flag, the pacing period, the stop request, and the zero-image and stream-fail relays.
class ClImageConsumerThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kBufferLockMs = 1000;

    ClImageConsumerThread(QObject* parent, eKINDSTREAM kind);
    ~ClImageConsumerThread() override;

    eKINDSTREAM kind() const { return streamKind; }
    void setFrate(int frate);
    int getFrate() const;
    void stop() { stopSignal.request(); }
    bool isStopRequested() const { return stopSignal.isSet(); }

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

    ClStopSignal stopSignal;
    std::atomic<bool> newPicture{false};
    QMutex bufferMutex;     // guards lastJpeg
    QByteArray lastJpeg;
    std::atomic<double> period{0.1};
    std::atomic<int> key{0};
    std::atomic<int> status{0};

private:
    const eKINDSTREAM streamKind;
};

#endif // CLIMAGECONSUMERTHREAD_H
