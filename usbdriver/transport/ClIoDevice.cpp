#include "ClIoDevice.h"

#include "AbsUsbBackend.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <climits>

ClIoDevice::ClIoDevice(unsigned int key, bool configureDevice, AbsUsbBackend* usbBackend)
    : backend(usbBackend)
    , deviceKey(key)
    , configure(configureDevice)
{
}

void ClIoDevice::setUnplugNotice(QObject* receiver, std::function<void()> notice)
{
    unplugReceiver = receiver;
    unplugNotice = std::move(notice);
}

ClIoDevice::~ClIoDevice()
{
    // The owner closes first; this only makes sure no handle or watch outlives the transport.
    releaseDevice(false);
}

bool ClIoDevice::openDevice()
{
    if (device)
        return true;
    if (!backend)
        return false;
    UsbStatus why = UsbStatus::Ok;
    device = backend->openFirst(static_cast<quint16>(deviceKey >> 16), static_cast<quint16>(deviceKey & 0xFFFF), &why);
    if (!device)
        return false;
    if (configure && !findDevice()) {
        // Give back what was taken so that the next open can succeed.
        releaseDevice(false);
        return false;
    }
    armNotification();
    return true;
}

bool ClIoDevice::findDevice()
{
    const int wanted = device->firstConfigurationValue();
    if (wanted < 0)
        return false;
    // Setting the configuration again would reset the device's state: only when it differs.
    if (device->activeConfiguration() != wanted && device->setConfiguration(wanted) != UsbStatus::Ok)
        return false;
    return findInterfaces();
}

bool ClIoDevice::findInterfaces()
{
    if (device->claimInterface(0) != UsbStatus::Ok)
        return false;
    interfaceClaimed = true;
    QVector<UsbEndpoint> endpoints;
    if (device->endpoints(0, 0, &endpoints) != UsbStatus::Ok)
        return false;
    if (!endpoints.isEmpty())
        return findPipes(endpoints);
    // Cameras that keep their endpoints in alternate setting 1.
    if (device->setAltSetting(0, 1) != UsbStatus::Ok)
        return false;
    if (device->endpoints(0, 1, &endpoints) != UsbStatus::Ok)
        return false;
    return findPipes(endpoints);
}

bool ClIoDevice::findPipes(const QVector<UsbEndpoint>& endpoints)
{
    for (const UsbEndpoint& ep : endpoints) {
        if (!ep.isBulk())
            continue;
        quint8& first = ep.isIn() ? pipeIn1 : pipeOut1;
        quint8& second = ep.isIn() ? pipeIn2 : pipeOut2;
        quint8* slot = first == 0 ? &first : (second == 0 ? &second : nullptr);
        if (!slot)
            continue;
        *slot = ep.address;
        device->clearHalt(ep.address);
    }
    return true;
}

void ClIoDevice::armNotification()
{
    QPointer<QObject> receiver = unplugReceiver;
    std::function<void()> notice = unplugNotice;
    // Called from the USB event thread: only post the work to the thread of the application object, where the
    // receiver is looked at.
    notification = device->watchRemoval([receiver, notice]() {
        QCoreApplication* app = QCoreApplication::instance();
        if (app && notice) {
            QMetaObject::invokeMethod(
                app,
                [receiver, notice]() {
                    if (receiver)
                        notice();
                },
                Qt::QueuedConnection);
        }
    });
}

void ClIoDevice::closeDevice()
{
    // A camera on which an IN and an OUT pipe were found is made to attach again.
    releaseDevice(pipeIn1 != pipeIn2 && pipeOut1 != pipeOut2);
}

void ClIoDevice::releaseDevice(bool reenumerate)
{
    if (device) {
        if (notification)
            device->unwatchRemoval(notification);
        if (reenumerate)
            device->reenumerate();
        if (interfaceClaimed)
            device->releaseInterface(0);
        device.reset();
    }
    notification = 0;
    interfaceClaimed = false;
    pipeIn1 = pipeOut1 = pipeIn2 = pipeOut2 = 0;
}

void ClIoDevice::resetPipe()
{
    if (!device)
        return;
    for (quint8 pipe : {pipeIn1, pipeIn2, pipeOut1, pipeOut2}) {
        if (pipe != 0)
            device->clearHalt(pipe);
    }
}

int ClIoDevice::transfer(quint8 pipe, void* buffer, unsigned int size, unsigned int* transferred,
                         unsigned int timeoutMs)
{
    if (transferred)
        *transferred = 0;
    if (!device || pipe == 0 || size > static_cast<unsigned int>(INT_MAX))
        return 1;
    int moved = 0;
    // libusb waits for ever on 0: every transfer here has a limit.
    const unsigned int timeout = timeoutMs == 0 ? 1 : timeoutMs;
    const UsbStatus st =
        device->bulkTransfer(pipe, static_cast<unsigned char*>(buffer), static_cast<int>(size), &moved, timeout);
    if (st == UsbStatus::NoDevice && lost)
        lost();
    if (st != UsbStatus::Ok)
        return 1;
    if (transferred)
        *transferred = static_cast<unsigned int>(moved);
    return 0;
}

int ClIoDevice::readEP(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs)
{
    return transfer(pipeIn1, buffer, size, transferred, timeoutMs);
}

int ClIoDevice::writeEP(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs)
{
    return transfer(pipeOut1, buffer, size, transferred, timeoutMs);
}

int ClIoDevice::readEP2(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs)
{
    return transfer(pipeIn2, buffer, size, transferred, timeoutMs);
}

int ClIoDevice::writeEP2(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs)
{
    return transfer(pipeOut2, buffer, size, transferred, timeoutMs);
}
