/*
 * Runs a back end's setting requests one at a time on a worker of Qt's global thread pool.
 * queueRequest accepts a request only into an empty queue and starts a worker. The worker's
 * slotProcessTask hands each request it takes to the subclass's processRequest under the
 * processing lock. A worker count with its condition variable lets waitForWorker block until the
 * task ends. setupQueue must run before any request, to make the time-out timer and forward
 * results to the proxy; the destructor empties the queue and waits for the worker before it
 * deletes the timer.
 */
#include "ClQueuedCamSetting.h"

#include "CamLogLine.h"
#include "ClCamSetting.h"
#include "ClCurrentCamera.h"

#include <QThreadPool>
#include <QTimer>

namespace {

// Logs why no request can go to the current camera; true when it is connected.
bool cameraConnected()
{
    stSettingCameraInfo info;
    if (!ClCurrentCamera::current(&info)) {
        CAM_LOG(QStringLiteral("Error: Not found any connected camera device"));
        return false;
    }
    if (info.nConnect != ClCurrentCamera::CONNECTED) {
        CAM_LOG(QStringLiteral("Error: Selected camera device is disconnected"));
        return false;
    }
    return true;
}

} // namespace

ClQueuedCamSetting::ClQueuedCamSetting(const char* tag, int nTimeoutMs)
    : m_szTag(tag)
    , m_nTimeoutMs(nTimeoutMs)
    , m_pclProxy(ClCamSetting::getInstance())
{
}

ClQueuedCamSetting::~ClQueuedCamSetting()
{
    {
        // Emptying the queue first means a worker still in its loop finds nothing more to take and
        // ends, so the wait below is short.
        std::lock_guard<std::mutex> q(m_queueLock);
        m_queue.clear();
    }
    waitForWorker();
    delete m_pclTimer;
}

void ClQueuedCamSetting::waitForWorker()
{
    std::unique_lock<std::mutex> w(m_workerLock);
    // The predicate guards against spurious wake-ups; with no worker counted it returns at once.
    m_workerDone.wait(w, [this] { return m_nWorkers == 0; });
}

bool ClQueuedCamSetting::setupQueue()
{
    std::unique_lock<std::mutex> proc(m_processLock);
    m_nCounter = 0;
    {
        std::lock_guard<std::mutex> q(m_queueLock);
        m_queue.clear();
    }
    if (!cameraConnected())
        return false;
    delete m_pclTimer;
    m_pclTimer = new QTimer;
    m_pclTimer->setInterval(m_nTimeoutMs);
    connect(m_pclTimer, &QTimer::timeout, this, &ClQueuedCamSetting::slotPostTimeout);
    connect(this, &ClQueuedCamSetting::sigTimeoutTimer, this, &ClQueuedCamSetting::slotTimeoutTimer,
            Qt::UniqueConnection);
    forwardResultsTo(m_pclProxy);
    m_bConnected = true;
    return true;
}

void ClQueuedCamSetting::teardownQueue()
{
    m_bConnected = false;
    delete m_pclTimer;
    m_pclTimer = nullptr;
    std::unique_lock<std::mutex> proc(m_processLock);
    std::lock_guard<std::mutex> q(m_queueLock);
    m_queue.clear();
}

int ClQueuedCamSetting::queueRequest(bool bRead, AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    if (!cameraConnected())
        return 0;
    // The number is taken before the busy check, so a refused request still uses one. After setup,
    // the first accepted request is 1, and a request refused while it waits uses 2.
    const qint32 seq = ++m_nCounter;
    std::lock_guard<std::mutex> q(m_queueLock);
    if (!m_queue.isEmpty()) {
        logVanish();
        return -1;
    }
    m_queue.append(stCmdReq{seq, bRead, qint32(id), value});
    startWorker();
    return seq;
}

void ClQueuedCamSetting::startWorker()
{
    {
        // The worker is counted before the task is handed to the pool, so waitForWorker cannot
        // return between start and the task's first step.
        std::lock_guard<std::mutex> w(m_workerLock);
        ++m_nWorkers;
    }
    QThreadPool::globalInstance()->start([this] {
        slotProcessTask();
        std::lock_guard<std::mutex> w(m_workerLock);
        --m_nWorkers;
        m_workerDone.notify_all();
    });
}

void ClQueuedCamSetting::slotProcessTask()
{
    std::unique_lock<std::mutex> proc(m_processLock);
    for (;;) {
        stCmdReq req;
        {
            std::lock_guard<std::mutex> q(m_queueLock);
            if (m_queue.isEmpty())
                break;
            req = m_queue.takeFirst();
        }
        processRequest(req);
        // Releasing and retaking the processing lock between requests lets a waiting setupQueue or
        // teardownQueue run before the next request.
        proc.unlock();
        proc.lock();
    }
}

bool ClQueuedCamSetting::isTimeoutTimerActive() const
{
    return m_pclTimer && m_pclTimer->isActive();
}

// A request queued before teardown may arrive here afterwards: without a timer it does nothing.
void ClQueuedCamSetting::slotTimeoutTimer(bool bStart)
{
    if (!m_pclTimer)
        return;
    if (bStart)
        m_pclTimer->start();
    else
        m_pclTimer->stop();
}

void ClQueuedCamSetting::logVanish() const
{
    qDebug().noquote() << QStringLiteral("%1 command vanish!").arg(QLatin1String(m_szTag));
}
