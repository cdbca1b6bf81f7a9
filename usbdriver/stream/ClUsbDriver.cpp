/*
 * Runs the USB camera driver: after initialize sets up the process's libusb context, openDevice
 * makes and opens one ClImDrvCtrl per device key, kept in controllers. Stream, capture and command
 * calls go through chkInitOpen or checkedController, which open a camera on demand. Closing a
 * single key keeps its controller for a later open; closing key 0 closes and deletes every
 * controller.
 */
#include "ClUsbDriver.h"

#include "ClImDrvCtrl.h"
#include "ClLibusbBackend.h"
#include "ClUsbContext.h"

#include <cstdio>

ClUsbDriver::ClUsbDriver(QWidget* parent) : QWidget(parent)
{
    // The list checkDeviceAll matches found devices against.
    keys = ClUsbModelTable::supportedKeys();
    setUsbBackend(nullptr);
    registerKindStream();
}

void ClUsbDriver::setUsbBackend(AbsUsbBackend* backend)
{
    bus = backend ? backend : ClLibusbBackend::instance();
}

ClUsbDriver::~ClUsbDriver()
{
    // closeDevice(0) closes every open camera and deletes its controller.
    if (initialised)
        closeDevice(0);
    // Controllers left in the table (none open) join their threads as they go.
    const QList<QObject*> left = controllers.values();
    controllers.clear();
    qDeleteAll(left);
}

ClImDrvCtrl* ClUsbDriver::controller(int key) const
{
    // Null for a key with no entry or an entry that is no controller.
    return qobject_cast<ClImDrvCtrl*>(controllers.value(key));
}

int ClUsbDriver::initialize()
{
    if (initialised)
        return 0;
    // Set before the context check, so a second call returns 0 without looking again.
    initialised = true;
    // The one libusb context of the process: made on first use, never again.
    ClUsbContext* usb = ClUsbContext::instance();
    if (!usb->isValid()) {
        std::printf("ERROR: libusb_init\n");
        std::fflush(stdout);
        return UsbResult::LibraryFailure;
    }
    usb->setLogLevel(3);
    return 0;
}

int ClUsbDriver::checkDeviceAll()
{
    if (!initialised)
        return UsbResult::NotInitialised;
    QVector<AbsUsbBackend::DeviceId> devices;
    if (bus->listDevices(&devices) != UsbStatus::Ok)
        return UsbResult::LibraryFailure;
    for (const AbsUsbBackend::DeviceId& id : devices) {
        // The key is the vendor id over the product id: vendor 0x1234, product 0x5678 gives
        // 0x12345678. The first supported device in the bus's order wins.
        const int key = static_cast<int>((static_cast<quint32>(id.vendorId) << 16) | id.productId);
        if (keys.contains(key))
            return key;
    }
    return UsbResult::NotFound;
}

void ClUsbDriver::open(int key)
{
    // Only signals; opening happens in openDevice.
    emit sigOpenDevice(key);
}

void ClUsbDriver::close(int key)
{
    closeDevice(key);
    emit sigCloseDevice(key);
}

void ClUsbDriver::checkRestart()
{
    emit sigCheckRestart();
}

bool ClUsbDriver::isInitialize()
{
    return initialised;
}

bool ClUsbDriver::isOpened(int key)
{
    if (!initialised)
        return false;
    // Key 0 asks whether any camera is open.
    if (key != 0) {
        ClImDrvCtrl* ctrl = controller(key);
        return ctrl && ctrl->IsOpenDriver();
    }
    for (QObject* entry : controllers) {
        auto* ctrl = qobject_cast<ClImDrvCtrl*>(entry);
        if (ctrl && ctrl->IsOpenDriver())
            return true;
    }
    return false;
}

bool ClUsbDriver::isStreaming(int key, eKINDSTREAM kind)
{
    if (chkInitOpen(key) != 0)
        return false;
    ClImDrvCtrl* ctrl = controller(key);
    return ctrl && ctrl->isStreaming(kind);
}

int ClUsbDriver::openDevice(int key)
{
    if (!initialised)
        return UsbResult::NotInitialised;
    if (isOpened(key))
        return UsbResult::AlreadyOpen;
    // A controller left by a close or a failed open is opened again, not made anew.
    ClImDrvCtrl* ctrl = controller(key);
    if (!ctrl) {
        ctrl = new ClImDrvCtrl(key, bus, presenters, this);
        // A controller that fails to initialise is deleted and never enters the table.
        if (ctrl->initialize() != 0) {
            delete ctrl;
            return UsbResult::NotInitialised;
        }
        controllers.insert(key, ctrl);
    }
    // A controller whose open fails stays in the table and is reopened on the next try.
    return ctrl->OpenDriver() ? 0 : UsbResult::Failure;
}

void ClUsbDriver::closeDevice(int key)
{
    if (!initialised || !isOpened(key))
        return;
    // A single key keeps its controller; only key 0 removes them.
    if (key != 0) {
        stopStream(key, KIND_STREAM_JPEG);
        stopStream(key, KIND_STREAM_RAW);
        if (ClImDrvCtrl* ctrl = controller(key))
            ctrl->CloseDriver();
        return;
    }
    const QList<int> open = controllers.keys();
    // Every controller in the table is closed and removed, whether it was open or not.
    for (int entry : open) {
        ClImDrvCtrl* ctrl = controller(entry);
        if (!ctrl)
            continue;
        const int productId = ctrl->getProductId();
        stopStream(productId, KIND_STREAM_JPEG);
        stopStream(productId, KIND_STREAM_RAW);
        ctrl->CloseDriver();
        removeController(entry);
    }
}

void ClUsbDriver::removeController(int key)
{
    // take removes the entry; a missing key gives null, and deleting null does nothing.
    delete controllers.take(key);
}

int ClUsbDriver::startStream(int key, eKINDSTREAM kind, int lFrate, int lQuality)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(key, &ctrl);
    if (check != 0)
        return check;
    // Out-of-range values fall back: a rate of 0 or 60 becomes 30, a quality of 0 or 101 becomes
    // 80.
    if (lFrate < 1 || lFrate > 30)
        lFrate = 30;
    if (lQuality < 1 || lQuality > 100)
        lQuality = 80;
    return ctrl->startStream(this, kind, lFrate, lQuality);
}

int ClUsbDriver::stopStream(int key, eKINDSTREAM kind)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(key, &ctrl);
    if (check != 0)
        return check;
    return ctrl->stopStream(kind);
}

int ClUsbDriver::captureJpeg(int key, QByteArray& out, eKINDSTREAM kind, QVariant qParam, eKINDRECTID lRectId)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(key, &ctrl);
    if (check != 0)
        return check;
    int quality;
    // An int variant also reads as text ("75"), so the numeric branch mostly serves empty
    // variants; text that is no number, such as "abc", gives 0 and so 80.
    const QString text = qParam.toString();
    if (!text.isEmpty())
        quality = text.toInt();
    else
        quality = qParam.toInt();
    if (quality <= 0)
        quality = 80;
    QVariant request(QStringList{QString::number(static_cast<int>(lRectId)), QString::number(quality)});
    // A stream at the same area and quality already holds a fresh picture.
    if (kind == KIND_STREAM_JPEG && ctrl->getStreamingImage(request) == 0) {
        const QByteArray picture = request.toByteArray();
        out = QByteArray(picture.constData(), picture.size());
        return 0;
    }
    const int result = ctrl->CommandPresenter(CameraCmd::Picture, request);
    if (result != 0)
        return result;
    // An answer that is no byte array leaves out unchanged yet still returns 0.
    if (request.userType() == QMetaType::QByteArray) {
        const QByteArray picture = request.toByteArray();
        out = QByteArray(picture.constData(), picture.size());
    }
    return 0;
}

int ClUsbDriver::captureRaw(int key, QImage& out, eKINDSTREAM, QVariant qParam, eKINDRECTID lRectId)
{
    QByteArray jpeg;
    // Always captures a JPEG and decodes it with Qt, whatever kind is asked.
    const int result = captureJpeg(key, jpeg, KIND_STREAM_JPEG, qParam, lRectId);
    if (result != 0)
        return result;
    return out.loadFromData(jpeg, "jpg") ? 0 : UsbResult::DecodeFailed;
}

int ClUsbDriver::execCameraControl(int key, int command)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(key, &ctrl);
    if (check != 0)
        return check;
    // The command number is also passed as the parameter.
    QVariant param(command);
    return ctrl->CommandPresenter(command, param);
}

int ClUsbDriver::chkInitOpen(int key)
{
    if (!initialised)
        return UsbResult::NotInitialised;
    if (isOpened(key))
        return 0;
    // Opens the camera on demand; any failure to open reads as Failure.
    return openDevice(key) == 0 ? 0 : UsbResult::Failure;
}

int ClUsbDriver::setValueCommand(int key, int command, QVariant value)
{
    // value is a copy, so anything the camera writes back is not returned to the caller.
    return getValueCommand(key, command, value);
}

int ClUsbDriver::getValueCommand(int key, int command, QVariant& value)
{
    // A camera that opened but has no controller entry also reads as Failure.
    ClImDrvCtrl* ctrl = chkInitOpen(key) == 0 ? controller(key) : nullptr;
    if (!ctrl)
        return UsbResult::Failure;
    return reportedCommand(ctrl, command, value);
}

int ClUsbDriver::reportedCommand(ClImDrvCtrl* ctrl, int command, QVariant& value)
{
    const int result = ctrl->CommandPresenter(command, value);
    if (result != 0)
        emit sigErrorNormal(result);
    return result;
}
