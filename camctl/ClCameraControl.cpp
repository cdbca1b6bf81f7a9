#include "ClCameraControl.h"

#include "AbsCameraList.h"
#include "CamLogLine.h"
#include "ClCamDevice.h"
#include "ClDocUvcSetting.h"
#include "ClLibusbBackend.h"
#include "ClPresenterUvcSource.h"
#include "ClSetting.h"
#include "ClUsbCamScanner.h"
#include "ClUsbDriverForPM4.h"
#include "ClUsbRemovalWatch.h"
#include "ClUvcDriverHjHk5.h"
#include "ClUvcDriverNz4.h"
#include "ClUvcDriverOb9.h"
#include "ClUvcDriverYv6.h"
#include "ClUvcModelTable.h"
#include "ClVisualPresenter.h"
#include "SettingKeys.h"
#include "TavoVendor.h"
#include "UvcStreamFormats.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <memory>

ClCameraControl ClCameraControl::m_instance;

ClCameraControl::ClCameraControl(QObject* parent)
    : QObject(parent)
    , m_strVendorId(tavoVendorIdText())
    , m_strProductId(ClUvcModelTable::idText(UvcProduct::NZ4).right(4))
{
    setUsbBus(nullptr);
}

void ClCameraControl::setUsbBus(AbsUsbBackend* bus)
{
    m_pUsbBus = bus ? bus : ClLibusbBackend::instance();
}

ClCameraControl::~ClCameraControl()
{
    releaseUvcDriver();
}

ClCameraControl* ClCameraControl::getInstance()
{
    return &m_instance;
}

// The static object's UVC driver goes with the application, before the settings back end does.
void ClCameraControl::releaseStaticAtExit()
{
    m_instance.releaseUvcDriver();
}

int ClCameraControl::setup()
{
    ClCamDevice* pCamera = ClVisualPresenter::getInstance()->device();
    if (!pCamera) {
        CAM_LOG(QStringLiteral("Error: Not found any connected m_pCamera device"));
        return -1;
    }
    const ClCamDevice::stCameraInfo info = pCamera->info;
    if (info.nConnState != ClCamDevice::eSTATE_CONNECTED) {
        CAM_LOG(QStringLiteral("Error: Selected m_pCamera device is disconnected"));
        return -1;
    }
    QString deviceName = info.strId;
    deviceName.remove(QStringLiteral("@device:pnp:"));
    CAM_LOG(QStringLiteral("deviceName ") + camLogText(deviceName));

    RegisterNotification();

    const quint16 product = deviceName.right(4).toUShort(nullptr, 16);
    m_strVendorId = deviceName.right(8).left(4);
    m_strProductId = deviceName.right(4);
    m_nLink = info.nLink;
    m_nDeviceKey = tavoDeviceKey(product);
    // The camera of an earlier bring-up that was not taken down gives up its UVC driver now.
    releaseUvcDriver();

    // A listed UVC model by its product id alone, whatever the vendor.
    if (ClUvcModelTable::find(product))
        return openUvcCamera(deviceName, product);
    if (!deviceName.right(8).contains(tavoVendorIdText())) {
        if (info.nLink == ClCamDevice::eLINK_NETWORK) {
            const QString address = tr("rtsp://%1/stream").arg(QHostAddress(info.ulIpv4).toString());
            emit sigStreamStart(address);
            startQmlInit();
            return 1;
        }
        emit sigSetResolution(QStringLiteral("720P"));
        emit devChanged(m_strVendorId + QLatin1Char(':') + m_strProductId);
        startQmlInit();
        return 2;
    }
    if (info.nLink == ClCamDevice::eLINK_VENDOR_USB) {
        m_pUsbDriver = new ClUsbDriverForPM4;
        m_pUsbDriver->setUsbBackend(m_pUsbBus);
        emit sigStartLive();
        startQmlInit();
        return 2;
    }
    return openUvcCamera(deviceName, product);
}

// Makes the UVC driver of the product, hands it to the UVC back end, opens the camera and sets its stream.
int ClCameraControl::openUvcCamera(const QString& deviceName, quint16 product)
{
    ClUvcDriver* pDriver = makeUvcDriver(product);
    m_pUvcDriver = pDriver;
    ClDocUvcSetting::getInstance()->setUvcInstance(pDriver, product);
    if (this == &m_instance) {
        static const bool l_registered = (qAddPostRoutine(&ClCameraControl::releaseStaticAtExit), true);
        Q_UNUSED(l_registered)
    }

    pDriver->setDevicePath(deviceName);
    if (!pDriver->searchDevice()) {
        CAM_LOG(QStringLiteral("Failed searchDevice"));
        return -2;
    }
    pDriver->getCameraControllConfig();
    const QSize size = chooseStreamConfig();
    emit sigSetResolution(convResolution(size));
    emit devChanged(m_strVendorId + QLatin1Char(':') + m_strProductId);
    startQmlInit();
    return 0;
}

ClUvcDriver* ClCameraControl::makeUvcDriver(quint16 product)
{
    ClUvcDriver* pDriver = nullptr;
    const UvcCameraModel* model = ClUvcModelTable::find(product);
    switch (model ? model->driver : UvcDriverVariant::Generic) {
    case UvcDriverVariant::Ob9:
        pDriver = new ClUvcDriverOb9(kTavoVendorId, product, this);
        break;
    case UvcDriverVariant::HjHk5:
        pDriver = new ClUvcDriverHjHk5(kTavoVendorId, product, this);
        break;
    case UvcDriverVariant::Nz4:
        pDriver = new ClUvcDriverNz4(kTavoVendorId, product, this);
        break;
    case UvcDriverVariant::Yv6:
        pDriver = new ClUvcDriverYv6(kTavoVendorId, product, this);
        break;
    case UvcDriverVariant::Generic:
        pDriver = new ClUvcDriver(kTavoVendorId, product, this);
        break;
    }
    pDriver->setCameraSource(ClPresenterUvcSource::getInstance());
    if (m_uvcPortOpener)
        pDriver->setPortOpener(m_uvcPortOpener);
    return pDriver;
}

// The stored configuration when the camera offers its type and size; otherwise the camera's first one, which is
// stored. Returns the frame size in use.
QSize ClCameraControl::chooseStreamConfig()
{
    ClSetting setting;
    const int type = readSetting(setting, SettingKeys::kUvcMediaType).toInt();
    const int height = readSetting(setting, SettingKeys::kUvcHeight).toInt();
    const int width = readSetting(setting, SettingKeys::kUvcWidth).toInt();
    long long interval = readSetting(setting, SettingKeys::kUvcFrameInterval).toLongLong();

    const QList<stMEDIACONFIG> configs = m_pUvcDriver->getStreamConfigList();
    for (const stMEDIACONFIG& config : configs) {
        if (config.mediaType == type && config.width == width && config.height == height) {
            m_pUvcDriver->setStreamConfig(static_cast<eMEDIATYPE>(type), QSize(width, height), interval);
            qDebug() << "setStreamConfig:" << type << QSize(width, height) << interval;
            return QSize(width, height);
        }
    }
    if (configs.isEmpty())
        return QSize(width, height);

    const stMEDIACONFIG& first = configs.first();
    setting.setValue(SettingKeys::kUvcHeight.name(), first.height);
    setting.setValue(SettingKeys::kUvcWidth.name(), first.width);
    // An entry without a frame interval keeps the stored rate.
    if (first.frameInterval != 0) {
        interval = first.frameInterval;
        setting.setValue(SettingKeys::kUvcFrameInterval.name(), static_cast<qlonglong>(interval));
    }
    m_pUvcDriver->setStreamConfig(static_cast<eMEDIATYPE>(type), QSize(first.width, first.height), interval);
    qDebug() << "setStreamConfig:" << type << QSize(first.width, first.height) << interval;
    return QSize(first.width, first.height);
}

void ClCameraControl::startQmlInit()
{
    QTimer::singleShot(kQmlInitDelayMs, this, &ClCameraControl::sigQmlInit);
}

void ClCameraControl::teardown()
{
    switch (m_nLink) {
    case ClCamDevice::eLINK_NETWORK:
        emit sigStreamStart(QStringLiteral(""));
        break;
    case ClCamDevice::eLINK_UVC:
        emit devChanged(QStringLiteral(""));
        break;
    default:
        emit sigStopLive();
        break;
    }
    releaseUvcDriver();
}

// The UVC back end lets go of the driver first (its request in flight ends before that returns), then the
// driver goes.
void ClCameraControl::releaseUvcDriver()
{
    ClUvcDriver* pDriver = m_pUvcDriver.data();
    if (!pDriver)
        return;
    m_pUvcDriver = nullptr;
    ClDocUvcSetting::getInstance()->setUvcInstance(nullptr, 0);
    delete pDriver;
}

QString ClCameraControl::convResolution(QSize size)
{
    if (const stStreamFormat* format = UvcStreamFormats::formatOfSize(size))
        return QLatin1String(format->name);
    return QStringLiteral("720P");
}

// A removal on the bus: a current USB camera that is no longer there is disconnected. Only cameras on the
// system camera list (link 1) or on the vendor protocol (link 2) are looked for.
void ClCameraControl::slotDeviceCheck()
{
    if (!m_pUvcDriver && !m_pUsbDriver)
        return;
    ClCamDevice* pCamera = ClVisualPresenter::getInstance()->device();
    if (!pCamera)
        return;
    const int link = pCamera->info.nLink;
    if (link != ClCamDevice::eLINK_UVC && link != ClCamDevice::eLINK_VENDOR_USB)
        return;
    if (isCameraPresent(*pCamera))
        return;
    CAM_LOG(QStringLiteral("Camera left the bus: ") + camLogText(pCamera->info.strId));
    pCamera->doDisconnect();
}

// Link 1: the system camera list still has the camera's id. Link 2: the bus still has the device key. A bus
// that cannot be listed counts as still having it.
bool ClCameraControl::isCameraPresent(const ClCamDevice& camera) const
{
    QString id = camera.info.strId;
    id.remove(QStringLiteral("@device:pnp:"));
    if (camera.info.nLink == ClCamDevice::eLINK_UVC) {
        const std::shared_ptr<AbsCameraList> list = ClUsbCamScanner::defaultCameraList();
        if (!list)
            return true;
        for (const ClCameraInfo& cam : list->availableCameras()) {
            if (cam.deviceName() == id)
                return true;
        }
        return false;
    }
    bool ok = false;
    const uint key = id.right(8).toUInt(&ok, 16);
    if (!ok || id.size() < 8)
        return true;
    QVector<AbsUsbBackend::DeviceId> devices;
    if (m_pUsbBus->listDevices(&devices) != UsbStatus::Ok)
        return true;
    for (const AbsUsbBackend::DeviceId& dev : devices) {
        if ((static_cast<uint>(dev.vendorId) << 16 | dev.productId) == key)
            return true;
    }
    return false;
}

void RegisterNotification()
{
    ClUsbRemovalWatch* watch = ClUsbRemovalWatch::instance();
    QObject::connect(watch, &ClUsbRemovalWatch::deviceRemoved, ClCameraControl::getInstance(),
                     &ClCameraControl::slotDeviceCheck, Qt::UniqueConnection);
    watch->arm();
}
