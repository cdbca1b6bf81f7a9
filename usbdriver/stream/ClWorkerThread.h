#ifndef CLWORKERTHREAD_H
#define CLWORKERTHREAD_H

#include "ClStopSignal.h"

#include <QThread>

#include <atomic>

// A QThread with a loop that a stop request ends: the stop flag and its wake-up, and a join after which
// everything the loop did is visible to the joiner.
class ClWorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit ClWorkerThread(QObject* parent);

    // Sets the stop flag and wakes the loop.
    void stop() { stopSignal.request(); }
    // Waits up to ms milliseconds (for ever when negative) for the loop to end; true when it has.
    bool join(int ms = -1);

protected:
    // The loop; ends when the stop flag is set, or by itself.
    virtual void work() = 0;
    // Derived destructors call this first, so that no running loop sees its object go.
    void stopAndJoin();

    ClStopSignal stopSignal;

private:
    void run() final;

    std::atomic<bool> done{false};
};

#endif // CLWORKERTHREAD_H
