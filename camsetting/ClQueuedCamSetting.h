#ifndef CLQUEUEDCAMSETTING_H
#define CLQUEUEDCAMSETTING_H

#include "AbsCamSetting.h"

#include <QList>
#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <mutex>

class ClCamSetting;
class QTimer;

// One request waiting for the worker.
struct stCmdReq
{
    qint32 nSeq = 0;
    bool bRead = false;
    qint32 nId = -1;
    QVariant value;
};

// Frame of the back ends that queue their requests for a worker of the global thread pool: one request is
// accepted while the queue is empty, the worker takes it and hands it to processRequest. The queue lock
// guards the queue; the processing lock is held by the worker while it processes one request and by setup
// and teardown, which therefore run between two requests.
class ClQueuedCamSetting : public AbsCamSetting
{
    Q_OBJECT
public:
    ~ClQueuedCamSetting() override;

    bool isConnected() const { return m_bConnected.load(); }
    // Blocks until no worker runs (tests and shutdown).
    void waitForWorker();
    // Interval of the time-out timer; takes effect at the next setup.
    void setTimeoutMs(int ms) { m_nTimeoutMs = ms; }
    int timeoutMs() const { return m_nTimeoutMs; }
    // True while the time-out timer exists and runs (GUI thread).
    bool isTimeoutTimerActive() const;

signals:
    void sigTimeoutTimer(bool bStart);

public slots:
    // The worker's loop: takes requests off the queue until it is empty.
    void slotProcessTask();
    virtual void slotPostTimeout() = 0;
    void slotTimeoutTimer(bool bStart);

protected:
    // tag names the back end in its log lines ("<tag> command vanish!").
    ClQueuedCamSetting(const char* tag, int nTimeoutMs);

    // Resets the numbering and the queue; with a connected current camera makes the time-out timer, forwards
    // the results to the proxy and becomes connected. False when there is no connected camera.
    bool setupQueue();
    // Leaves the connected state, deletes the timer and empties the queue.
    void teardownQueue();
    // Numbers and queues one request: its sequence number, -1 when the queue was busy, 0 without a
    // connected current camera.
    int queueRequest(bool bRead, AbsCamSetting::eSETTING_ID id, const QVariant& value);
    // Handles one request on the worker thread, under the processing lock.
    virtual void processRequest(const stCmdReq& req) = 0;

    void logVanish() const;
    ClCamSetting* proxy() const { return m_pclProxy; }
    std::mutex& queueLock() { return m_queueLock; }
    // Held by the worker while it processes one request: taking it waits for a request in flight.
    std::mutex& processLock() { return m_processLock; }

private:
    void startWorker();

    const char* m_szTag;
    int m_nTimeoutMs;
    ClCamSetting* m_pclProxy;
    qint32 m_nCounter = 0;
    QList<stCmdReq> m_queue;
    std::mutex m_queueLock;
    std::mutex m_processLock;
    std::atomic<bool> m_bConnected{false};
    QTimer* m_pclTimer = nullptr;

    std::mutex m_workerLock;
    int m_nWorkers = 0;
    std::condition_variable m_workerDone;
};

#endif // CLQUEUEDCAMSETTING_H
