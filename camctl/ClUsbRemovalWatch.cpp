#include "ClUsbRemovalWatch.h"

#include "CamLogLine.h"
#include "ClUsbContext.h"

#include <QCoreApplication>
#include <QMetaObject>

ClUsbRemovalWatch* ClUsbRemovalWatch::instance()
{
    static ClUsbRemovalWatch l_instance;
    return &l_instance;
}

ClUsbRemovalWatch::ClUsbRemovalWatch()
{
    // The context is made first, so that it outlives the watch's end at exit.
    ClUsbContext::instance();
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

ClUsbRemovalWatch::~ClUsbRemovalWatch()
{
    // After this returns the callback is never entered again.
    if (m_bArmed)
        ClUsbContext::instance()->unwatchDevice(m_nHandle);
}

bool ClUsbRemovalWatch::arm()
{
    if (m_bTried)
        return m_bArmed;
    m_bTried = true;
    m_nHandle = ClUsbContext::instance()->watchAnyDevice([this]() { postRemoval(); });
    if (m_nHandle == 0) {
        CAM_LOG(QStringLiteral("USB removal watch: libusb gives no hot-plug notices here"));
        return false;
    }
    m_bArmed = true;
    return true;
}

void ClUsbRemovalWatch::postRemoval()
{
    QMetaObject::invokeMethod(this, &ClUsbRemovalWatch::slotRemoved, Qt::QueuedConnection);
}

void ClUsbRemovalWatch::slotRemoved()
{
    qDebug() << "Device Terminated!";
    emit deviceRemoved();
}
