/*
 * Polls the system camera list, and optionally a vendor-USB probe, on a timer. It announces what
 * it finds to the scanner registry. Each pass re-announces the previous pass's records as
 * unavailable, announces the cameras found now, and then removes from ClCamScanner the ids that
 * did not come back. m_lastPass holds the last complete pass; exist() and the next pass's known
 * and new split both rest on it. A serial number lets a pass restarted from inside an announcement
 * receiver win over the pass it interrupted.
 */
#include "ClUsbCamScanner.h"

#include "AbsVendorCamProbe.h"
#include "ClCamFilter.h"
#include "ClCamScanner.h"
#include "ClSysfsCameraList.h"
#include "ClUsbDriverForPM4.h"
#include "ClUvcModelTable.h"
#include "ClVendorProbeAdapter.h"

#include <QTimer>

#include <cstdio>

namespace {

std::shared_ptr<AbsCameraList>& defaultCameraListRef()
{
    // Shared by every scanner made while it is the default. setDefaultCameraList swaps it for
    // scanners made later only.
    static std::shared_ptr<AbsCameraList> l_list = std::make_shared<ClSysfsCameraList>();
    return l_list;
}

ClUsbCamScanner::ProbeFactory& defaultProbeFactory()
{
    // The default factory wraps a new ClUsbDriverForPM4 in the probe adapter, so each start() that
    // wants a probe gets its own driver.
    static ClUsbCamScanner::ProbeFactory l_factory = []() -> std::unique_ptr<AbsVendorCamProbe> {
        return std::make_unique<ClVendorProbeAdapter<ClUsbDriverForPM4>>(std::make_unique<ClUsbDriverForPM4>());
    };
    return l_factory;
}

// Linear search by id. Records are matched only on strId.
bool holdsId(const QList<ClCamDevice::stCameraInfo>& records, const QString& strId)
{
    for (const ClCamDevice::stCameraInfo& record : records) {
        if (record.strId == strId)
            return true;
    }
    return false;
}

} // namespace

ClUsbCamScanner::ClUsbCamScanner(ClCamFilter* pFilter)
    : m_pFilter(pFilter)
    , m_pPassTimer(new QTimer)
    , m_pCameraList(defaultCameraListRef())
    , m_probeFactory(defaultProbeFactory())
{
    m_pPassTimer->setInterval(kPassIntervalMs);
    connect(m_pPassTimer, &QTimer::timeout, this, &ClUsbCamScanner::scan);
}

ClUsbCamScanner::~ClUsbCamScanner()
{
    // The timer has no parent, so the scanner deletes it, along with the filter it was given.
    disconnect(m_pPassTimer, nullptr, this, nullptr);
    delete m_pPassTimer;
    delete m_pFilter;
}

void ClUsbCamScanner::setDefaultCameraList(std::shared_ptr<AbsCameraList> pList)
{
    defaultCameraListRef() = std::move(pList);
}

std::shared_ptr<AbsCameraList> ClUsbCamScanner::defaultCameraList()
{
    return defaultCameraListRef();
}

void ClUsbCamScanner::setDefaultProbeFactory(ProbeFactory factory)
{
    defaultProbeFactory() = std::move(factory);
}

int ClUsbCamScanner::passInterval() const
{
    return m_pPassTimer->interval();
}

bool ClUsbCamScanner::isTimerActive() const
{
    return m_pPassTimer->isActive();
}

bool ClUsbCamScanner::start()
{
    // The NZ4 id text stands for the maker's document cameras. The vendor probe is made only when
    // the filter accepts it, so a null filter or the webcam filter runs no probe. Any earlier
    // probe is dropped first.
    if (m_pFilter && m_pFilter->filter(ClUvcModelTable::idText(UvcProduct::NZ4))) {
        m_pVendorProbe.reset();
        if (m_probeFactory)
            m_pVendorProbe = m_probeFactory();
        if (m_pVendorProbe)
            m_pVendorProbe->initialize();
    }
    // The first pass runs at once. The timer only drives the later passes.
    scan();
    m_pPassTimer->start();
    return true;
}

void ClUsbCamScanner::stop()
{
    // Clearing the flag makes a running pass leave its camera loop at the next camera.
    m_bInPass = false;
    m_pPassTimer->stop();
    m_pVendorProbe.reset();
}

bool ClUsbCamScanner::isScanning() const
{
    return m_bInPass;
}

bool ClUsbCamScanner::exist(ClCamDevice* pCamDev)
{
    // True only for an id seen in the last complete pass.
    return pCamDev && holdsId(m_lastPass, pCamDev->info.strId);
}

// One pass. Known cameras are announced twice (available false, then true); only the first new camera of a pass
// is asked to be connected, further new ones reach the registry one pass later.
void ClUsbCamScanner::scan()
{
    m_bInPass = true;
    // A receiver calling start() or scan() during an announcement raises the serial. This pass
    // then sees the mismatch below and leaves m_lastPass to the newer pass.
    const quint64 ullPass = ++m_ullPassSerial;
    const QList<ClCamDevice::stCameraInfo> previous = m_lastPass;
    reannounce(previous);

    QList<ClCamDevice::stCameraInfo> fresh;
    bool bAnnounced = false;
    const QList<ClCameraInfo> cameras = m_pCameraList ? m_pCameraList->availableCameras() : QList<ClCameraInfo>();
    for (const ClCameraInfo& camera : cameras) {
        if (!m_bInPass)
            break;
        if (m_pFilter && !m_pFilter->filter(camera.deviceName()))
            continue;
        ClCamDevice* pCamDev = newSystemCamera(camera);
        // A new camera that is not announced this pass is still recorded, so the next pass finds
        // it in previous and announces it as known.
        fresh.append(pCamDev->info);
        announce(pCamDev, previous, &bAnnounced);
    }

    // A receiver restarted the scan during this pass: the pass run by that restart is newer and complete.
    if (ullPass != m_ullPassSerial)
        return;

    // The probe runs after the system cameras and shares bAnnounced with them. A vendor camera is
    // asked to connect only when no new system camera was.
    if (m_pVendorProbe)
        probeVendorCamera(&fresh, previous, &bAnnounced);

    dropVanished(previous, fresh);
    m_lastPass = fresh;
    m_bInPass = false;
}

ClCamDevice* ClUsbCamScanner::newSystemCamera(const ClCameraInfo& camera) const
{
    auto* pCamDev = new ClCamDevice;
    ClCamDevice::stCameraInfo& info = pCamDev->info;
    info.strId = camera.deviceName();
    info.strName = camera.description();
    info.cameraInfo = camera;
    info.nLink = ClCamDevice::eLINK_UVC;
    info.nCamType = ClCamDevice::eTYPE_DOCCAM;
    info.nConnState = ClCamDevice::eSTATE_DISCONNECTED;
    info.bAvailable = true;
    info.dtLastSeen = QDateTime::currentDateTime();
    return pCamDev;
}

void ClUsbCamScanner::reannounce(const QList<ClCamDevice::stCameraInfo>& previous)
{
    for (const ClCamDevice::stCameraInfo& record : previous) {
        auto* pCamDev = new ClCamDevice;
        pCamDev->info = record;
        // The copy goes out marked unavailable. If the camera is still there, the same pass
        // announces it again as available.
        pCamDev->info.bAvailable = false;
        announceScanned(pCamDev);
    }
}

void ClUsbCamScanner::announce(ClCamDevice* pCamDev, const QList<ClCamDevice::stCameraInfo>& previous, bool* pAnnounced)
{
    if (holdsId(previous, pCamDev->info.strId)) {
        announceScanned(pCamDev);
    } else if (!*pAnnounced) {
        *pAnnounced = true;
        announceReqConnect(pCamDev);
    } else {
        // Only the first new camera of a pass reaches announceReqConnect. Ownership passes on with
        // either announcement, and a device that is not announced is freed here.
        delete pCamDev;
    }
}

void ClUsbCamScanner::probeVendorCamera(QList<ClCamDevice::stCameraInfo>* pFresh,
                                        const QList<ClCamDevice::stCameraInfo>& previous, bool* pAnnounced)
{
    ClCamDevice* pCamDev = nullptr;
    const int nResult = m_pVendorProbe->scan(&pCamDev);
    // Any non-zero result or an empty result means no vendor camera this pass. The device is
    // deleted in case the probe set one anyway.
    if (nResult != 0 || !pCamDev) {
        delete pCamDev;
        return;
    }
    // The vendor id is the driver key as 8 hex digits. This is the same form ClDocCamFilter
    // matches against its table keys.
    if (m_pFilter && !m_pFilter->filter(pCamDev->info.strId)) {
        delete pCamDev;
        return;
    }
    pFresh->append(pCamDev->info);
    announce(pCamDev, previous, pAnnounced);
}

void ClUsbCamScanner::dropVanished(const QList<ClCamDevice::stCameraInfo>& previous,
                                   const QList<ClCamDevice::stCameraInfo>& fresh)
{
    for (const ClCamDevice::stCameraInfo& record : previous) {
        if (holdsId(fresh, record.strId))
            continue;
        // The id is data, never a format.
        std::printf("[disconnect >>> %s]", record.strId.toLocal8Bit().constData());
        std::fflush(stdout);
        ClCamScanner::getInstance()->removeCam(record);
    }
}
