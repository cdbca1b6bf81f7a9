#include "ClVisualPresenter.h"

#include "CamLogLine.h"
#include "ClCamDevice.h"

ClVisualPresenter ClVisualPresenter::m_instance;

ClVisualPresenter::ClVisualPresenter()
{
    m_keepAliveTimer.setInterval(kKeepAliveIntervalMs);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &ClVisualPresenter::keepAlive);
}

ClVisualPresenter::~ClVisualPresenter()
{
    m_keepAliveTimer.stop();
}

ClVisualPresenter* ClVisualPresenter::getInstance()
{
    return &m_instance;
}

void ClVisualPresenter::switchDevice(ClCamDevice* pDevice)
{
    CAM_LOG(QStringLiteral("Switch visual device to ") + (pDevice ? camLogText(pDevice->info.strName) : QString()));
    QMutexLocker locker(&m_lock);
    if (ClCamDevice* pOld = m_pDevice.data()) {
        disconnect(pOld, &ClCamDevice::stateChanged, this, &ClVisualPresenter::devChanged);
        disconnect(pOld, &ClCamDevice::disconnected, this, &ClVisualPresenter::disconnected);
        disconnect(pOld, &ClCamDevice::probeSettled, this, &ClVisualPresenter::keepAlive);
    }
    // Made again below, so that it stays the last receiver.
    disconnect(this, &ClVisualPresenter::devChanged, this, &ClVisualPresenter::onDeviceChanged);
    m_pDevice = pDevice;
    if (pDevice) {
        connect(pDevice, &ClCamDevice::stateChanged, this, &ClVisualPresenter::devChanged);
        connect(this, &ClVisualPresenter::devChanged, this, &ClVisualPresenter::onDeviceChanged);
        connect(pDevice, &ClCamDevice::disconnected, this, &ClVisualPresenter::disconnected);
        // A probe made again is looked at once it has settled, not at the next tick; queued, so that the
        // keep-alive's receivers never run inside the probe socket's own signal.
        connect(pDevice, &ClCamDevice::probeSettled, this, &ClVisualPresenter::keepAlive, Qt::QueuedConnection);
    }
    if (!m_keepAliveTimer.isActive())
        m_keepAliveTimer.start();
}

// A lost camera is reported as a change of state only. The signal goes out after the lock is released, so a
// receiver may switch cameras.
void ClVisualPresenter::keepAlive()
{
    QMutexLocker locker(&m_lock);
    ClCamDevice* pDevice = m_pDevice.data();
    if (!pDevice || pDevice->info.nConnState != ClCamDevice::eSTATE_CONNECTED || pDevice->isConnected())
        return;
    CAM_LOG(QStringLiteral("KeepAlive fail: ") + camLogText(pDevice->info.strName) + QStringLiteral(" disconnected"));
    pDevice->info.nConnState = ClCamDevice::eSTATE_DISCONNECTED;
    pDevice->info.bAvailable = false;
    locker.unlock();
    emit devChanged();
}

void ClVisualPresenter::checkCamera()
{
    if (ClCamDevice* pDevice = m_pDevice.data())
        pDevice->probeAgain();
}

void ClVisualPresenter::onDeviceChanged()
{
    ClCamDevice* pDevice = m_pDevice.data();
    if (!pDevice)
        return;
    if (pDevice->info.nConnState == ClCamDevice::eSTATE_CONNECTED) {
        pDevice->info.bActive = true;
        pDevice->info.bLost = false;
    } else if (pDevice->info.nConnState == ClCamDevice::eSTATE_DISCONNECTED && pDevice->info.bActive) {
        pDevice->info.bActive = false;
        pDevice->info.bLost = true;
    }
}

void ClVisualPresenter::slotResolution(QString type, QSize size)
{
    Q_UNUSED(type)
    Q_UNUSED(size)
    if (ClCamDevice* pDevice = m_pDevice.data())
        pDevice->connectOnly();
}

void ClVisualPresenter::slotClose()
{
    ClCamDevice* pDevice = m_pDevice.data();
    if (pDevice && pDevice->info.nConnState == ClCamDevice::eSTATE_CONNECTED)
        pDevice->doDisconnect();
}
