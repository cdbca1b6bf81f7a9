/*
 * Adapts the vendor-USB base driver to the scanner's probe interface. The constructor starts
 * libusb. initialize() only marks the object ready, and scan() needs it to have run. The stream,
 * open and control calls pass straight to the base driver.
 */
#include "ClUsbDriverForPM4.h"

#include "ClCamDevice.h"

#include <QDateTime>

ClUsbDriverForPM4::ClUsbDriverForPM4(QWidget* parent) : ClUsbDriver(parent)
{
    initialised = false;
    // libusb's one-time start on the process-wide context; its result shows later in the enumeration.
    ClUsbDriver::initialize();
}

ClUsbDriverForPM4::~ClUsbDriverForPM4() = default;

int ClUsbDriverForPM4::initialize()
{
    // libusb was already started in the constructor, so this only sets the flag that scan()
    // checks.
    initialised = true;
    return 0;
}

int ClUsbDriverForPM4::startStream(int key, eKINDSTREAM kind, int lFrate, int lQuality)
{
    return ClUsbDriver::startStream(key, kind, lFrate, lQuality);
}

int ClUsbDriverForPM4::stopStream(int key, eKINDSTREAM kind)
{
    return ClUsbDriver::stopStream(key, kind);
}

int ClUsbDriverForPM4::scan(ClCamDevice** ppCamDev)
{
    if (!isInitialize())
        return UsbResult::NotInitialised;
    // The caller must pass an empty slot, so an earlier camera is never overwritten.
    if (*ppCamDev)
        return UsbResult::BadCommand;
    const int key = checkDeviceAll();
    // checkDeviceAll gives a key above zero when a vendor camera is attached. Zero or a negative
    // value is reported as no camera.
    if (key > 0) {
        auto* pCamDev = new ClCamDevice;
        // The key becomes 8 zero-padded hex digits, so key 0x1234 gives the id "00001234".
        pCamDev->info.strId = QString::asprintf("%08x", static_cast<unsigned int>(key));
        pCamDev->info.strName = QStringLiteral("Document Camera");
        pCamDev->info.nLink = ClCamDevice::eLINK_VENDOR_USB;
        pCamDev->info.nCamType = ClCamDevice::eTYPE_DOCCAM;
        pCamDev->info.nConnState = ClCamDevice::eSTATE_DISCONNECTED;
        pCamDev->info.ulIpv4 = 0;
        pCamDev->info.bActive = false;
        pCamDev->info.bLost = false;
        pCamDev->info.bAvailable = true;
        pCamDev->info.dtLastSeen = QDateTime::currentDateTime();
        *ppCamDev = pCamDev;
    }
    return *ppCamDev ? 0 : UsbResult::NotFound;
}

int ClUsbDriverForPM4::openDevice(int key, QString)
{
    // The text argument is dropped, and the call is made with the key alone.
    return ClUsbDriver::openDevice(key);
}

void ClUsbDriverForPM4::slotZoom(int lProductId, int command)
{
    ClUsbDriver::slotZoom(lProductId, command);
}

void ClUsbDriverForPM4::slotFocus(int lProductId, int command)
{
    ClUsbDriver::slotFocus(lProductId, command);
}

void ClUsbDriverForPM4::slotIris(int lProductId, int command)
{
    ClUsbDriver::slotIris(lProductId, command);
}

void ClUsbDriverForPM4::slotRotate(int lProductId, int command)
{
    ClUsbDriver::slotRotate(lProductId, command);
}
