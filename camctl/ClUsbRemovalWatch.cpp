#include "ClUsbRemovalWatch.h"

#include "CamLog.h"
#include "ClUsbContext.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <libusb.h>

namespace {

int onHotplug(libusb_context*, libusb_device*, libusb_hotplug_event event, void* user)
{
    if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT)
        static_cast<ClUsbRemovalWatch*>(user)->postRemoval();
    return 0; // stay registered
}

} // namespace

ClUsbRemovalWatch* ClUsbRemovalWatch::instance()
{
    static ClUsbRemovalWatch l_instance;
    return &l_instance;
}

ClUsbRemovalWatch::ClUsbRemovalWatch()
{
    // The context is made first, so that it outlives the watch's deregistration at exit.
    ClUsbContext::instance();
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

ClUsbRemovalWatch::~ClUsbRemovalWatch()
{
    // After deregistration returns the callback is never entered again.
    if (m_bArmed)
        libusb_hotplug_deregister_callback(ClUsbContext::instance()->context(), m_nHandle);
}

bool ClUsbRemovalWatch::arm()
{
    if (m_bTried)
        return m_bArmed;
    m_bTried = true;
    ClUsbContext* usb = ClUsbContext::instance();
    if (!usb->isValid() || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        CAM_LOG(QStringLiteral("USB removal watch: libusb gives no hot-plug notices here"));
        return false;
    }
    libusb_hotplug_callback_handle handle = 0;
    const int rc = libusb_hotplug_register_callback(usb->context(), LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT,
                                                    LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY,
                                                    LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, onHotplug,
                                                    this, &handle);
    if (rc != LIBUSB_SUCCESS) {
        CAM_LOG(QStringLiteral("USB removal watch: registration failed: ") + QLatin1String(libusb_error_name(rc)));
        return false;
    }
    m_nHandle = handle;
    m_bArmed = true;
    usb->startEventThread();
    return true;
}

void ClUsbRemovalWatch::postRemoval()
{
    QMetaObject::invokeMethod(this, "slotRemoved", Qt::QueuedConnection);
}

void ClUsbRemovalWatch::slotRemoved()
{
    qDebug() << "Device Terminated!";
    emit deviceRemoved();
}
