#include "ClImDrvCtrl.h"

#include "ClDeviceInfo.h"
#include "ClLibusbBackend.h"
#include "ClPresenterGG7.h"
#include "ClPresenterQ27.h"
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ClPresenterV20k.h"
#include "ClPresenterV500.h"
#include "ClPresenterV60k.h"
#include "ClSendFileThread.h"
#include "ClSourceImageThread.h"
#include "ClStoppableUsbBackend.h"
#include "ClUsbDriver.h"
#include "QtDXUTTimer.h"

#include <QCoreApplication>
#include <QDebug>

#include <mutex>

namespace {

template <class TPresenter>
ClDeviceInfo* build(int key, QObject* parent)
{
    return new TPresenter(key, parent);
}

struct PresenterEntry
{
    int key;
    ClDeviceInfo* (*make)(int key, QObject* parent);
};

// The presenter of each camera model. 0x09A1001B is listed by the enumeration but has no presenter.
const PresenterEntry kPresenters[] = {
    {0x09A10008, &build<ClPresenterV20k>},
    {0x09A1000E, &build<ClPresenterQ3t>},
    {0x09A1000F, &build<ClPresenterV500>},
    {0x09A10012, &build<ClPresenterGG7>},
    {0x09A10013, &build<ClPresenterV60k>},
    {0x09A10015, &build<ClPresenterQ3zx>},
    {0x09A10019, &build<ClPresenterQ3zx>},
    {0x09A1001D, &build<ClPresenterQ27>},
};

} // namespace

ClImDrvCtrl::ClImDrvCtrl() : ClImDrvCtrl(kDefaultKey, nullptr)
{
}

ClImDrvCtrl::ClImDrvCtrl(int deviceKey, QObject* parent)
    : QObject(parent), key(deviceKey), stopping(std::make_shared<std::atomic<bool>>(false))
{
    registerKindStream();
    registerKindRectId();
}

ClImDrvCtrl::~ClImDrvCtrl()
{
    joinAll();
    CloseDriver();
    // The presenter goes with its controller: a later controller for the key builds its own.
    delete devInfo.data();
}

ClDeviceInfo* ClImDrvCtrl::makePresenter(int deviceKey, QObject* parent)
{
    for (const PresenterEntry& entry : kPresenters) {
        if (entry.key == deviceKey)
            return entry.make(deviceKey, parent);
    }
    return nullptr;
}

int ClImDrvCtrl::initialize()
{
    initialised = true;
    return 0;
}

bool ClImDrvCtrl::isInitialize()
{
    return initialised;
}

AbsUsbBackend* ClImDrvCtrl::usbBackend()
{
    if (!stoppableBackend) {
        auto* driver = qobject_cast<ClUsbDriver*>(parent());
        AbsUsbBackend* inner = driver ? driver->usbBackend() : nullptr;
        stoppableBackend = std::make_unique<ClStoppableUsbBackend>(inner ? inner : ClLibusbBackend::instance(),
                                                                   stopping);
    }
    return stoppableBackend.get();
}

bool ClImDrvCtrl::OpenDriver()
{
    if (!initialised)
        return false;
    std::unique_lock<std::mutex> lock(commandMutex);
    if (!devInfo) {
        auto* driver = qobject_cast<ClUsbDriver*>(parent());
        ClDeviceInfo* made = nullptr;
        if (driver && driver->presenterFactory())
            made = driver->presenterFactory()(key, parent());
        if (!made)
            made = makePresenter(key, parent());
        if (!made)
            return false;
        made->setUsbBackend(usbBackend());
        devInfo = made;
    }
    devInfo->open();
    if (!devInfo->isOpen())
        return false;
    lock.unlock();
    if (parent())
        QMetaObject::invokeMethod(parent(), "open", Qt::DirectConnection, Q_ARG(int, key));
    return true;
}

bool ClImDrvCtrl::CloseDriver()
{
    if (!initialised)
        return false;
    std::unique_lock<std::mutex> lock(commandMutex);
    if (devInfo)
        devInfo->close();
    return true;
}

bool ClImDrvCtrl::IsOpenDriver()
{
    return initialised && devInfo && devInfo->isOpen();
}

int ClImDrvCtrl::CommandPresenter(int command, QVariant& param)
{
    if (!initialised)
        return UsbResult::NotInitialised;
    std::unique_lock<std::mutex> lock(commandMutex);
    if (!IsOpenDriver())
        return UsbResult::Failure;
    int result = devInfo->CommandPresenter(command, param);
    if (!devInfo->isConnect())
        result = UsbResult::Failure;
    if (command == CameraCmd::SetRectId && result == 0 && sourceThread)
        sourceThread->setRectId(param.value<eKINDRECTID>());
    return result;
}

bool ClImDrvCtrl::isUploading() const
{
    for (ClSendFileThread* upload : uploadThreads) {
        if (upload->isRunning())
            return true;
    }
    return false;
}

void ClImDrvCtrl::setDriverPath(QString path)
{
    driverPath = path;
}

QString ClImDrvCtrl::getDriverPath()
{
    return driverPath;
}

QString ClImDrvCtrl::chkAllDeviceInfo()
{
    return QStringLiteral("I make soon --- chkAllDeviceInfo 2011.02.06");
}

int ClImDrvCtrl::getProductId()
{
    return key;
}

int ClImDrvCtrl::startSendFile(ClUsbDriver*, QVariant& param)
{
    if (!initialised || !devInfo || !devInfo->isOpen())
        return UsbResult::NotInitialised;
    if (param.userType() != QMetaType::QString)
        return UsbResult::BadCommand;
    // The camera cannot take a file while it streams.
    if (sourceThread && !sourceThread->isFinished())
        return UsbResult::AlreadyOpen;
    for (auto it = uploadThreads.begin(); it != uploadThreads.end();) {
        if ((*it)->isFinished()) {
            (*it)->join();
            delete *it;
            it = uploadThreads.erase(it);
        } else {
            ++it;
        }
    }
    auto* upload = new ClSendFileThread(this, this);
    if (!upload->setFileName(param.toString())) {
        delete upload;
        return UsbResult::BadCommand;
    }
    if (devInfo->metaObject()->indexOfSignal("sigFwUpdateProgress(qint32,qint32)") >= 0)
        connect(devInfo.data(), SIGNAL(sigFwUpdateProgress(qint32, qint32)), upload,
                SIGNAL(sigFwUpdateProgress(qint32, qint32)));
    uploadThreads.append(upload);
    upload->start(QThread::currentThread()->priority());
    return 0;
}

QWidget* ClImDrvCtrl::getRemoconWidget()
{
    return devInfo ? devInfo->getRemoconWidget() : nullptr;
}

void ClImDrvCtrl::setTranslator()
{
    if (devInfo)
        devInfo->setTranslator();
}

QStringList ClImDrvCtrl::getSupportedResolutions()
{
    return devInfo ? devInfo->getSupportedResolutions() : QStringList();
}

QString ClImDrvCtrl::getCurrentResolution()
{
    return devInfo ? devInfo->getCurrentResolution() : QString();
}

bool ClImDrvCtrl::setCurrentResolution(QString resolution)
{
    return devInfo && devInfo->setCurrentResolution(resolution) == 0;
}

void ClImDrvCtrl::processSleep(unsigned int seconds)
{
    QtDXUTTimer stopwatch;
    stopwatch.resetFunc();
    while (stopwatch.getElapsedTime() < seconds) {
        QThread::usleep(100);
        QCoreApplication::processEvents();
    }
}
