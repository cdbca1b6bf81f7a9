#ifndef CAMCTLRIG_H
#define CAMCTLRIG_H

#include "../camera/FakeCameraList.h"
#include "ClCamDevice.h"
#include "ClCamSetting.h"
#include "ClCameraControl.h"
#include "ClDocUvcSetting.h"
#include "ClSetting.h"
#include "ClUsbCamScanner.h"
#include "ClVisualPresenter.h"
#include "FakeUvcCamera.h"
#include "SettingsSandbox.h"

#include <QFile>
#include <QHostAddress>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// Every signal of a bring-up object, in the order emitted, as "name:argument".
class CamCtlSignalLog : public QObject
{
public:
    explicit CamCtlSignalLog(ClCameraControl* pCtl)
    {
        auto arg = [this](const char* name) {
            return [this, name](const QVariant& v) { lines << QString::fromLatin1(name) + ':' + v.toString(); };
        };
        auto bare = [this](const char* name) { return [this, name] { lines << QString::fromLatin1(name); }; };
        connect(pCtl, &ClCameraControl::devChanged, this, arg("devChanged"));
        connect(pCtl, &ClCameraControl::sigStreamStart, this, arg("sigStreamStart"));
        connect(pCtl, &ClCameraControl::sigSetResolution, this, arg("sigSetResolution"));
        connect(pCtl, &ClCameraControl::sigStartLive, this, bare("sigStartLive"));
        connect(pCtl, &ClCameraControl::sigStopLive, this, bare("sigStopLive"));
        connect(pCtl, &ClCameraControl::sigError, this, bare("sigError"));
        connect(pCtl, &ClCameraControl::sigTearDown, this, bare("sigTearDown"));
        connect(pCtl, &ClCameraControl::sigQmlInit, this, bare("sigQmlInit"));
    }

    QStringList lines;
};

// What the bring-up tests share: settings in a private folder, a fake system camera list, the simulated UVC
// camera behind every UVC driver the static bring-up object makes, and a current camera made by hand.
class CamCtlRig
{
public:
    bool setUp()
    {
        if (!m_dir.isValid())
            return false;
        useSettingsSandbox(m_dir.path());
        ClUsbCamScanner::setDefaultCameraList(list);
        ctl()->setUvcPortOpener([this](const QString& node) -> std::shared_ptr<AbsUvcCameraPort> {
            openedNodes << node;
            if (portMissing)
                return nullptr;
            return uvc;
        });
        return true;
    }

    // Takes the last camera down and forgets it and every stored setting.
    void reset()
    {
        ctl()->teardown();
        delete ctl()->getUsbInstance();
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
        m_camera.reset();
        ClCamSetting::getInstance()->visualPresenterChanged();
        for (const char* key : {"env/uvc_mediatype", "env/uvc_width", "env/uvc_height", "env/uvc_framerate"})
            ClSetting().remove(QLatin1String(key));
        list->set({});
        uvc = std::make_shared<FakeUvcCamera>();
        portMissing = false;
        openedNodes.clear();
    }

    // Makes a camera the current one. A link-1 camera is listed by the system with its USB ids.
    ClCamDevice* makeCurrent(int nLink, const QString& strId, int nState = ClCamDevice::eSTATE_CONNECTED,
                             int nType = ClCamDevice::eTYPE_DOCCAM, const QString& strIpv4 = QString())
    {
        m_camera = std::make_unique<ClCamDevice>();
        ClCamDevice::stCameraInfo& info = m_camera->info;
        info.nLink = nLink;
        info.nCamType = nType;
        info.strId = strId;
        info.strName = QStringLiteral("Camera");
        info.nConnState = nState;
        info.ulIpv4 = strIpv4.isEmpty() ? 0 : QHostAddress(strIpv4).toIPv4Address();
        if (nLink == ClCamDevice::eLINK_UVC) {
            QString name = strId;
            name.remove(QStringLiteral("@device:pnp:"));
            const int colon = name.lastIndexOf(QLatin1Char(':'));
            info.cameraInfo = ClCameraInfo(name.left(colon), name.mid(colon + 1, 4).toUShort(nullptr, 16),
                                           name.right(4).toUShort(nullptr, 16), QStringLiteral("Camera"));
            list->set({info.cameraInfo});
        }
        ClVisualPresenter::getInstance()->switchDevice(m_camera.get());
        return m_camera.get();
    }

    // A network camera made current, then lost, with the settings proxy's receiver connected after the view's
    // own: what the view said of the camera's reachability at each of its changes.
    template <typename View, typename Signal, typename Reachable>
    QList<bool> reachableAcrossALoss(View* view, Signal changed, Reachable reachable)
    {
        QList<bool> seen;
        QObject::connect(view, changed, view, [&] { seen << reachable(); });
        const QMetaObject::Connection proxy =
            QObject::connect(ClVisualPresenter::getInstance(), &ClVisualPresenter::devChanged,
                             ClCamSetting::getInstance(), &ClCamSetting::visualPresenterChanged);
        ClCamDevice* pCam = makeCurrent(0, "TAVO DC-NET1@127.0.0.1", 2, 0, "127.0.0.1");
        emit pCam->stateChanged();
        pCam->info.nConnState = ClCamDevice::eSTATE_DISCONNECTED;
        emit pCam->stateChanged();
        QObject::disconnect(proxy);
        QObject::disconnect(view, changed, view, nullptr);
        return seen;
    }

    static ClCameraControl* ctl() { return ClCameraControl::getInstance(); }
    static int backEndProduct() { return ClDocUvcSetting::getInstance()->getProductNum(); }

    std::shared_ptr<FakeCameraList> list = std::make_shared<FakeCameraList>();
    std::shared_ptr<FakeUvcCamera> uvc = std::make_shared<FakeUvcCamera>();
    bool portMissing = false;
    QStringList openedNodes;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ClCamDevice> m_camera;
};

#endif // CAMCTLRIG_H
