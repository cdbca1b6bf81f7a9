#ifndef SELECTORRIG_H
#define SELECTORRIG_H

#include "../camera/FakeCameraList.h"
#include "ClCamDevice.h"
#include "ClCamScanner.h"
#include "ClSetting.h"
#include "ClUsbCamScanner.h"
#include "ClVisualPresenter.h"
#include "ClWifiDocCamScanner.h"
#include "SettingsSandbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <memory>

// What the selector tests share: settings in a private folder, the registry over a fake system camera list and
// a network scanner bound to no address (nothing leaves the machine), and cameras made by hand.
class SelectorRig
{
public:
    static constexpr const char* kKey = "env/connect_cam";

    // Call before any settings are read.
    bool setUp()
    {
        if (!m_dir.isValid())
            return false;
        useSettingsSandbox(m_dir.path());
        ClUsbCamScanner::setDefaultCameraList(m_pList);
        registry()->initialize();
        if (!quietNetwork)
            return true;
        auto* pWifi = qobject_cast<ClWifiDocCamScanner*>(registry()->scanner(ClCamScannerFactory::eWIFI_DOCCAM));
        if (!pWifi)
            return false;
        pWifi->setAddressSource([] { return QList<QHostAddress>(); });
        return true;
    }

    // Forget every camera and the current one.
    void reset()
    {
        registry()->stopScan();
        m_pList->set({});
        scanUsb();
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
        registry()->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClSetting().remove(QLatin1String(kKey));
    }

    static ClCamScanner* registry() { return ClCamScanner::getInstance(); }
    static ClCamDevice* current() { return ClVisualPresenter::getInstance()->device(); }
    static QVariant storedLabel() { return ClSetting().getValue(QLatin1String(kKey)); }

    // A camera entered into the registry as a scanner would hand it over.
    static ClCamDevice* addCamera(int nType, int nLink, const QString& strId, const QString& strName,
                                  const QString& strLabel = QString(), quint32 ulIpv4 = 0)
    {
        auto* pCam = new ClCamDevice;
        pCam->info.nCamType = nType;
        pCam->info.nLink = nLink;
        pCam->info.strId = strId;
        pCam->info.strName = strName;
        pCam->info.strLabel = strLabel;
        pCam->info.ulIpv4 = ulIpv4;
        pCam->info.bAvailable = true;
        pCam->info.dtLastSeen = QDateTime::currentDateTime();
        pCam->setRetryInterval(5);
        pCam->setProbeTimeout(1000);
        registry()->addCamera(pCam);
        if (nLink == ClCamDevice::eLINK_UVC)
            showToScanners(strId);
        return held(strId);
    }

    // A USB camera is there for as long as a scanner's last pass saw it (the keep-alive asks the scanners): it
    // goes on the system list and one pass sees it. The pass finds the camera already held, and the registry
    // is kept quiet meanwhile, so that the pass asks no one to connect it.
    static void showToScanners(const QString& strId)
    {
        auto pList = std::dynamic_pointer_cast<FakeCameraList>(ClUsbCamScanner::defaultCameraList());
        const int nColon = strId.indexOf(QLatin1Char(':'));
        bool bOk = false;
        const quint32 ulIds = strId.mid(nColon + 1).toUInt(&bOk, 16);
        if (!pList || nColon < 0 || !bOk)
            return;
        const QString strPath = strId.left(nColon);
        QList<ClCameraInfo> cameras = pList->availableCameras();
        cameras.append(ClCameraInfo(strPath, quint16(ulIds >> 16), quint16(ulIds), strPath));
        pList->set(cameras);
        const QSignalBlocker quiet(registry());
        scanUsb();
    }

    static void scanUsb()
    {
        for (auto eType : {ClCamScannerFactory::eWEBCAM, ClCamScannerFactory::eUSB_DOCCAM}) {
            if (auto* pScanner = qobject_cast<ClUsbCamScanner*>(registry()->scanner(eType)))
                pScanner->scan();
        }
    }

    // The registry's camera of this id: a camera with a known id renews the held one and is freed.
    static ClCamDevice* held(const QString& strId)
    {
        for (ClCamDevice* pCam : qAsConst(registry()->m_camList)) {
            if (pCam->info.strId == strId)
                return pCam;
        }
        return nullptr;
    }

    // A network document camera whose probe goes to a loopback port.
    static ClCamDevice* addNetworkCamera(const QString& strLabel, quint16 usProbePort)
    {
        ClCamDevice* pCam = addCamera(ClCamDevice::eTYPE_DOCCAM, ClCamDevice::eLINK_NETWORK,
                                      QStringLiteral("TAVO ") + strLabel + QStringLiteral("@127.0.0.1"),
                                      QStringLiteral("TAVO ") + strLabel, strLabel,
                                      QHostAddress(QHostAddress::LocalHost).toIPv4Address());
        pCam->setProbePort(usProbePort);
        return pCam;
    }

    static ClCamDevice* addUsbDocCam(int nVideo, const QString& strIds, const QString& strName)
    {
        return addCamera(ClCamDevice::eTYPE_DOCCAM, ClCamDevice::eLINK_UVC,
                         QStringLiteral("/dev/video%1:").arg(nVideo) + strIds, strName);
    }

    std::shared_ptr<FakeCameraList> list() const { return m_pList; }
    bool quietNetwork = true;

private:
    QTemporaryDir m_dir;
    std::shared_ptr<FakeCameraList> m_pList = std::make_shared<FakeCameraList>();
};

#endif // SELECTORRIG_H
