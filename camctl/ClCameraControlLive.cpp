// Live zoom, iris and autofocus of ClCameraControl, and the range properties of the camera-control view.
#include "ClCameraControl.h"

#include "ClCamDevice.h"
#include "ClCamSetting.h"
#include "ClDocCgiSetting.h"
#include "ClDocUvcSetting.h"
#include "ClUsbDriverForPM4.h"
#include "ClUvcModelTable.h"
#include "JsonRpcResults.h"
#include "UsbDriverTypes.h"
#include "UvcPresenterCode.h"

#include <QQmlEngine>

namespace {

constexpr int kNetworkMaxZoom = 4095;
constexpr int kNetworkMaxIris = 12;
constexpr int kNoBackEnd = -2;

} // namespace

int ClCameraControl::registerQmlType()
{
    return qmlRegisterSingletonType<ClCameraControl>(
        "tavo.CamCtlCtrl", 1, 0, "CamCtlCtrl", [](QQmlEngine*, QJSEngine*) -> QObject* {
            // The bar binds its notice to reachable when it is made, before any camera is brought up: it follows
            // every change of the back end from then on.
            auto* pSingleton = new ClCameraControl();
            connect(ClCamSetting::getInstance(), &ClCamSetting::backEndChanged, pSingleton,
                    &ClCameraControl::reachableChanged, Qt::UniqueConnection);
            return pSingleton;
        });
}

// A UVC camera of the maker is held by the UVC back end.
bool ClCameraControl::uvcPath()
{
    return static_cast<qint16>(ClDocUvcSetting::getInstance()->getProductNum()) > 0;
}

// Runs a get code; the value stays -1 when the camera does not answer.
void ClCameraControl::readPresenter(int code, int* value, int* maximum, int* minimum)
{
    qint64 current = -1;
    bool automatic = true;
    stCOMMANDCONFIG range;
    ClDocUvcSetting::getInstance()->read(code, &current, &automatic, &range);
    *value = static_cast<int>(current);
    *maximum = static_cast<int>(range.maximum);
    *minimum = static_cast<int>(range.minimum);
}

bool ClCameraControl::cameraReachable() const
{
    if (uvcPath() || !ClDocCgiSetting::getInstance()->isDisconnect())
        return true;
    const ClCameraControl* pStatic = getInstance();
    return pStatic->m_nLink == ClCamDevice::eLINK_VENDOR_USB && pStatic->m_pUsbDriver;
}

// A network camera's back end is set up, and no UVC camera of the maker is held.
bool ClCameraControl::networkPath()
{
    return !uvcPath() && !ClDocCgiSetting::getInstance()->isDisconnect();
}

// The ranges and places of the camera's zoom and brightness. A network camera is asked for them: the knobs start
// from its defaults until it answers.
void ClCameraControl::initialize()
{
    connect(ClCamSetting::getInstance(), &ClCamSetting::backEndChanged, this, &ClCameraControl::reachableChanged,
            Qt::UniqueConnection);
    m_pSetting = ClCamSetting::getInstance();
    disconnect(m_pSetting, &AbsCamSetting::onGetResultRecv, this, &ClCameraControl::slotResponseCmd);
    disconnect(m_pSetting, &AbsCamSetting::onSetResultRecv, this, &ClCameraControl::slotSetResponseCmd);
    connect(m_pSetting, &AbsCamSetting::onGetResultRecv, this, &ClCameraControl::slotResponseCmd);
    connect(m_pSetting, &AbsCamSetting::onSetResultRecv, this, &ClCameraControl::slotSetResponseCmd);

    m_bZoomKnown = false;
    m_bIrisKnown = false;
    if (uvcPath()) {
        if (ClUvcModelTable::has(ClDocUvcSetting::getInstance()->getProductNum(), UVC_NO_ZOOM))
            m_nInitZoom = -1;
        else
            readPresenter(UvcPresenterCode::ZoomGet, &m_nInitZoom, &m_nMaxZoom, &m_nMinZoom);
        readPresenter(UvcPresenterCode::BrightnessGet, &m_nInitIris, &m_nMaxIris, &m_nMinIris);
        m_bZoomKnown = true;
        m_bIrisKnown = true;
        return;
    }
    if (ClDocCgiSetting::getInstance()->isDisconnect()) {
        m_nInitZoom = kNoBackEnd;
        m_nInitIris = kNoBackEnd;
        return;
    }
    m_nInitZoom = 0;
    m_nMinZoom = 0;
    m_nMaxZoom = kNetworkMaxZoom;
    m_nInitIris = 0;
    m_nMinIris = 0;
    m_nMaxIris = kNetworkMaxIris;
    m_network.readValues();
}

void ClCameraControl::slotRecvZoomChange(QVariant value)
{
    if (uvcPath())
        ClDocUvcSetting::getInstance()->write(UvcPresenterCode::ZoomSet, value.toInt(), 0, 0);
    else if (networkPath())
        m_network.setZoom(value.toInt());
}

void ClCameraControl::slotRecvIrisChange(QVariant value)
{
    if (uvcPath())
        ClDocUvcSetting::getInstance()->write(UvcPresenterCode::BrightnessSet, value.toInt(), 0, 0);
    else if (networkPath())
        m_network.setIris(value.toInt());
}

void ClCameraControl::stepZoom(int direction)
{
    if (networkPath())
        m_network.stepZoom(direction);
}

void ClCameraControl::stepIris(int direction)
{
    if (networkPath())
        m_network.stepIris(direction);
}

void ClCameraControl::slotRecvAfChange(QVariant)
{
    if (uvcPath())
        ClDocUvcSetting::getInstance()->write(UvcPresenterCode::FocusAuto, 0, 0, 0);
    else if (networkPath())
        m_network.autoFocus();
    else if (m_nLink == ClCamDevice::eLINK_VENDOR_USB && m_pUsbDriver)
        m_pUsbDriver->slotFocus(m_nDeviceKey, CameraCmd::AutoFocus);
}

void ClCameraControl::slotRecvFreezeChange(QVariant) {}
void ClCameraControl::slotRecvRotateChange(QVariant) {}

// Zoom and brightness answers of the network camera; anything else, a failed answer or a value that is not
// three integers changes nothing.
void ClCameraControl::slotResponseCmd(quint32 rtn, quint32 id, quint32 res, QVariant val)
{
    Q_UNUSED(rtn)
    if (res != AbsCamSetting::RESULT_OK)
        return;
    if (id == AbsCamSetting::ID_ZOOM_GET) {
        if (!JsonRpcResults::readRange(val.toString(), &m_nInitZoom, &m_nMinZoom, &m_nMaxZoom))
            return;
        m_bZoomKnown = true;
        emit valuesChanged();
        m_network.readIris();
    } else if (id == AbsCamSetting::ID_BRIGHTNESS_GET) {
        if (!JsonRpcResults::readRange(val.toString(), &m_nInitIris, &m_nMinIris, &m_nMaxIris))
            return;
        m_bIrisKnown = true;
        emit valuesChanged();
    }
}

void ClCameraControl::slotSetResponseCmd(quint32 rtn, quint32 id, quint32 res)
{
    slotResponseCmd(rtn, id, res, QVariant());
}
