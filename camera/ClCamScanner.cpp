/*
 * Keeps one registry of found cameras. initialize() makes the scanners once and wires their
 * results here. Each result enters m_camMap by id under the mutex, and a new id also enters
 * m_camList in display order. Objects leaving the registry wait in m_dropped until
 * releaseDropped() can free them, and clear() frees everything once.
 */
#include "ClCamScanner.h"

#include "AbsCamScanner.h"
#include "ClVisualPresenter.h"
#include "TavoVendor.h"

#include <QSet>

ClCamScanner ClCamScanner::m_instance;

namespace {
bool isUsbLink(int nLink)
{
    return nLink == ClCamDevice::eLINK_UVC || nLink == ClCamDevice::eLINK_VENDOR_USB;
}
} // namespace

ClCamScanner::ClCamScanner() = default;

ClCamScanner::~ClCamScanner()
{
    // Scanners are cut off from this registry before deletion, so nothing they emit while going
    // away reaches it.
    if (m_ppScanners) {
        for (int i = 0; i < kScannerCount; ++i) {
            if (m_ppScanners[i]) {
                disconnect(m_ppScanners[i], nullptr, this, nullptr);
                delete m_ppScanners[i];
            }
        }
        delete[] m_ppScanners;
        m_ppScanners = nullptr;
    }
    clear();
}

ClCamScanner* ClCamScanner::getInstance()
{
    return &m_instance;
}

void ClCamScanner::initialize()
{
    if (m_ppScanners)
        return;
    m_ppScanners = new AbsCamScanner*[kScannerCount];
    ClCamScannerFactory factory;
    // Slot i holds the factory's scanner of type i; the factory may give null, which every loop
    // skips.
    for (int i = 0; i < kScannerCount; ++i)
        m_ppScanners[i] = factory.getInstance(ClCamScannerFactory::eSCANNER_TYPE(i));

    if (AbsCamScanner* pWebcam = m_ppScanners[ClCamScannerFactory::eWEBCAM])
        connect(pWebcam, &AbsCamScanner::sigDeviceScanned, this, &ClCamScanner::webcamScanned);
    // Only document-camera scanners are wired for connect requests: a webcam scanner's
    // sigReqConnect has no receiver, so announceReqConnect() frees what it sends.
    for (int i : {ClCamScannerFactory::eUSB_DOCCAM, ClCamScannerFactory::eWIFI_DOCCAM}) {
        AbsCamScanner* pScanner = m_ppScanners[i];
        if (!pScanner)
            continue;
        connect(pScanner, &AbsCamScanner::sigDeviceScanned, this, &ClCamScanner::docCamScanned);
        connect(pScanner, &AbsCamScanner::sigReqConnect, this, &ClCamScanner::slotReqConnect);
        connect(pScanner, &AbsCamScanner::sigWiFiQuality, this, &ClCamScanner::sigWiFiQuality);
    }
}

AbsCamScanner* ClCamScanner::scanner(ClCamScannerFactory::eSCANNER_TYPE eType) const
{
    if (!m_ppScanners || eType < 0 || eType >= kScannerCount)
        return nullptr;
    return m_ppScanners[eType];
}

void ClCamScanner::doScan()
{
    initialize();
    for (int i = 0; i < kScannerCount; ++i) {
        AbsCamScanner* pScanner = m_ppScanners[i];
        if (pScanner && !pScanner->isScanning())
            pScanner->start();
    }
}

void ClCamScanner::startScan()
{
    doScan();
    m_bScanning = true;
}

void ClCamScanner::stopScan()
{
    m_bScanning = false;
    for (int i = 0; i < kScannerCount; ++i) {
        if (AbsCamScanner* pScanner = scanner(ClCamScannerFactory::eSCANNER_TYPE(i)))
            pScanner->stop();
    }
}

bool ClCamScanner::isScanning(ClCamScannerFactory::eSCANNER_TYPE eType)
{
    if (eType == ClCamScannerFactory::eALL)
        return m_bScanning;
    AbsCamScanner* pScanner = scanner(eType);
    return pScanner && pScanner->isScanning();
}

// True once any scanner recognises the object; a scanner keeping the base exist() never does.
bool ClCamScanner::exist(ClCamDevice* pCamDev)
{
    for (int i = 0; i < kScannerCount; ++i) {
        AbsCamScanner* pScanner = scanner(ClCamScannerFactory::eSCANNER_TYPE(i));
        if (pScanner && pScanner->exist(pCamDev))
            return true;
    }
    return false;
}

void ClCamScanner::webcamScanned(ClCamDevice* pCamDev)
{
    // Only the id's last eight characters are searched for the vendor text; a match makes this a
    // document camera.
    pCamDev->info.nCamType = pCamDev->info.strId.right(8).contains(tavoVendorIdText()) ? ClCamDevice::eTYPE_DOCCAM
                                                                                       : ClCamDevice::eTYPE_WEBCAM;
    addCamera(pCamDev);
}

void ClCamScanner::docCamScanned(ClCamDevice* pCamDev)
{
    pCamDev->info.nCamType = ClCamDevice::eTYPE_DOCCAM;
    addCamera(pCamDev);
}

// Signals go out after the lock is released: a receiver may come back into the registry.
void ClCamScanner::addCamera(ClCamDevice* pCamDev)
{
    QMutexLocker locker(&m_lock);
    // Type and link are read before enter(), which deletes pCamDev when another object already
    // holds its id.
    const int nType = pCamDev->info.nCamType;
    const int nLink = pCamDev->info.nLink;
    const stEntered entered = enter(pCamDev);
    locker.unlock();

    // A new webcam or USB camera also sends sigCamListChanged; a new network camera, or a renewed
    // entry whose address or availability moved, only updates.
    if (entered.bNew) {
        if (nType == ClCamDevice::eTYPE_WEBCAM || isUsbLink(nLink))
            emit sigCamListChanged();
        emit sigCamListUpdated();
    } else if (entered.bChanged) {
        emit sigCamListUpdated();
    }
}

void ClCamScanner::slotReqConnect(ClCamDevice* pCamDev)
{
    QMutexLocker locker(&m_lock);
    const int nType = pCamDev->info.nCamType;
    const int nLink = pCamDev->info.nLink;
    const stEntered entered = enter(pCamDev);
    locker.unlock();

    // The request carries the held object, because pCamDev may already be freed; a new network
    // camera asks nothing here.
    const bool bNewUsbDocCam = entered.bNew && nType != ClCamDevice::eTYPE_WEBCAM && isUsbLink(nLink);
    if (bNewUsbDocCam || entered.bChanged) {
        emit sigReqConnect(entered.pHeld);
        emit sigCamListChanged();
    }
}

void ClCamScanner::addDev(ClCamDevice* pCamDev)
{
    QMutexLocker locker(&m_lock);
    // The replaced object is dropped only if nothing still holds it; m_camList is untouched and
    // nothing is signalled.
    ClCamDevice* pReplaced = m_camMap.value(pCamDev->info.strId);
    m_camMap.insert(pCamDev->info.strId, pCamDev);
    if (pReplaced && pReplaced != pCamDev)
        drop(pReplaced);
}

// Caller holds the lock. A new id keeps the camera; a known id renews the held camera and frees the new one.
ClCamScanner::stEntered ClCamScanner::enter(ClCamDevice* pCamDev)
{
    stEntered entered;
    auto it = m_camMap.find(pCamDev->info.strId);
    if (it == m_camMap.end()) {
        m_camMap.insert(pCamDev->info.strId, pCamDev);
        place(pCamDev);
        entered.bNew = true;
        entered.pHeld = pCamDev;
        return entered;
    }
    ClCamDevice* pHeld = it.value();
    entered.pHeld = pHeld;
    if (pHeld == pCamDev)
        return entered;
    // Renewing the last-seen time makes an older removeCam() record stop matching; the new
    // object's name, label and type are not taken over.
    pHeld->info.dtLastSeen = pCamDev->info.dtLastSeen;
    if (pHeld->info.ulIpv4 != pCamDev->info.ulIpv4 || pHeld->info.bAvailable != pCamDev->info.bAvailable) {
        pHeld->info.ulIpv4 = pCamDev->info.ulIpv4;
        pHeld->info.cameraInfo = pCamDev->info.cameraInfo;
        pHeld->info.bAvailable = pCamDev->info.bAvailable;
        entered.bChanged = true;
    }
    delete pCamDev;
    return entered;
}

void ClCamScanner::place(ClCamDevice* pCamDev)
{
    // A webcam on a USB link goes to the end, because type is checked before link.
    if (pCamDev->info.nCamType == ClCamDevice::eTYPE_WEBCAM) {
        m_camList.append(pCamDev);
    } else if (!isUsbLink(pCamDev->info.nLink)) {
        // Example: [U1, N1, W1] plus network camera N2: nAt stops at 2, giving [U1, N1, N2, W1].
        int nAt = 0;
        while (nAt < m_camList.size() && m_camList.at(nAt)->info.nCamType != ClCamDevice::eTYPE_WEBCAM)
            ++nAt;
        m_camList.insert(nAt, pCamDev);
    } else {
        m_camList.prepend(pCamDev);
    }
}

bool ClCamScanner::matchesRecord(ClCamDevice* pCamDev, ClCamDevice::stCameraInfo* pRecord) const
{
    // A record older than the camera's last renewal matches nothing, even with the same id.
    return pCamDev->info.strId == pRecord->strId && pCamDev->info.dtLastSeen == pRecord->dtLastSeen;
}

// Drops a camera that a USB scanner no longer sees, unless a newer result renewed it. The camera object lives on
// while it is the current camera or the connect instance.
void ClCamScanner::removeCam(ClCamDevice::stCameraInfo record)
{
    record.cameraInfo = ClCameraInfo();
    QList<ClCamDevice*> removed;
    for (int i = 0; i < m_camList.size(); ++i) {
        ClCamDevice* pCamDev = m_camList.at(i);
        if (matchesRecord(pCamDev, &record)) {
            // The object takes the caller's record, state fields included, before leaving the
            // list.
            pCamDev->info = record;
            m_camList.removeAt(i);
            removed.append(pCamDev);
            break;
        }
    }
    auto it = m_camMap.find(record.strId);
    if (it != m_camMap.end() && matchesRecord(it.value(), &record)) {
        it.value()->info = record;
        removed.append(it.value());
        m_camMap.erase(it);
    }
    // An object found in both list and map appears twice here; drop() queues it only once.
    for (ClCamDevice* pCamDev : qAsConst(removed))
        drop(pCamDev);
    emit sigCamListUpdated();
    releaseDropped();
}

void ClCamScanner::drop(ClCamDevice* pCamDev)
{
    // Objects still in the list or map, or already queued, are not queued again.
    if (m_camList.contains(pCamDev) || m_camMap.values().contains(pCamDev) || m_dropped.contains(pCamDev))
        return;
    m_dropped.append(pCamDev);
}

void ClCamScanner::releaseDropped()
{
    const ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    const ClCamDevice* pConnecting = ClCamDevice::connectInstance();
    // The loop walks backwards so removeAt() skips nothing; a null entry was deleted already.
    for (int i = m_dropped.size() - 1; i >= 0; --i) {
        ClCamDevice* pCamDev = m_dropped.at(i).data();
        if (!pCamDev) {
            m_dropped.removeAt(i);
        } else if (pCamDev != pCurrent && pCamDev != pConnecting) {
            // Kept in the list until gone, so that clear() frees it should the deferred delete never run.
            pCamDev->deleteLater();
        }
    }
}

void ClCamScanner::clear()
{
    // A set, because an entered object sits in both map and list and must be deleted once.
    QSet<ClCamDevice*> cameras;
    for (ClCamDevice* pCamDev : qAsConst(m_camMap))
        cameras.insert(pCamDev);
    for (ClCamDevice* pCamDev : qAsConst(m_camList))
        cameras.insert(pCamDev);
    for (const QPointer<ClCamDevice>& pCamDev : qAsConst(m_dropped)) {
        if (pCamDev)
            cameras.insert(pCamDev.data());
    }
    m_camMap.clear();
    m_camList.clear();
    m_dropped.clear();
    qDeleteAll(cameras);
}
