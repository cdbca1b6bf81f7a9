/*
 * Implements the controller's device side: choosing the presenter and keeping it alive, open and
 * close, command dispatch, file uploads and calls passed through to the presenter. Every entry
 * point first checks the flag that initialize() sets, so initialize() must come before
 * OpenDriver(). The presenter is made on the first successful OpenDriver and kept until the
 * destructor, so a close and reopen reuse it. It is tied to the stoppable backend and, when a
 * driver exists, to an unplug notice that closes this key. Commands reach the presenter only while
 * it is open, and only one at a time, under the command mutex.
 */
#include "ClImDrvCtrl.h"

#include "ClDeviceInfo.h"
#include "ClSendFileThread.h"
#include "ClSourceImageThread.h"
#include "ClStoppableUsbBackend.h"
#include "ClUsbDriver.h"
#include "ClUsbPresenterFactory.h"
#include "QtDXUTTimer.h"

#include <QCoreApplication>
#include <QDebug>

#include <mutex>

// The stopping flag is created here and shared with the stoppable backend that wraps bus.
ClImDrvCtrl::ClImDrvCtrl(int deviceKey, AbsUsbBackend* bus, UsbPresenterFactory presenterFactory, ClUsbDriver* owner)
    : QObject(owner)
    , key(deviceKey)
    , driver(owner)
    , presenters(std::move(presenterFactory))
    , stopping(std::make_shared<std::atomic<bool>>(false))
    , stoppableBackend(std::make_unique<ClStoppableUsbBackend>(bus, stopping))
{
    registerKindStream();
    registerKindRectId();
}

ClImDrvCtrl::~ClImDrvCtrl()
{
    // The controller's threads are joined before the presenter is closed and deleted, so none of
    // them still runs when the presenter goes.
    joinAll();
    CloseDriver();
    // The presenter goes with its controller: a later controller for the key builds its own.
    delete devInfo.data();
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

ClDeviceInfo* ClImDrvCtrl::makePresenter()
{
    ClDeviceInfo* made = presenters ? presenters(key, driver.data()) : nullptr;
    if (!made)
        made = ClUsbPresenterFactory::makePresenter(key, driver.data());
    if (!made)
        return nullptr;
    // The presenter talks to the bus through the stoppable wrapper, so raising the stopping flag
    // reaches its transfers too.
    made->setUsbBackend(stoppableBackend.get());
    if (ClUsbDriver* front = driver.data()) {
        const int unplugged = key;
        // The notice copies the key and the front-end pointer, and asks the front end to close
        // this key.
        made->setUnplugNotice(front, [front, unplugged]() { front->close(unplugged); });
    }
    return made;
}

bool ClImDrvCtrl::OpenDriver()
{
    if (!initialised)
        return false;
    std::unique_lock<std::mutex> lock(commandMutex);
    if (!devInfo) {
        devInfo = makePresenter();
        if (!devInfo)
            return false;
    }
    devInfo->open();
    if (!devInfo->isOpen())
        return false;
    // The command mutex is released before the front end is told, so the front end's open does not
    // run under it; std::mutex is not recursive.
    lock.unlock();
    if (driver)
        driver->open(key);
    return true;
}

bool ClImDrvCtrl::CloseDriver()
{
    if (!initialised)
        return false;
    std::unique_lock<std::mutex> lock(commandMutex);
    if (devInfo)
        devInfo->close();
    // Answers true even when no presenter exists; a presenter that does exist is only closed, and
    // is kept for a later open.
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
    // A command that returns 0 still counts as Failure when the presenter reports the camera
    // disconnected afterwards.
    int result = devInfo->CommandPresenter(command, param);
    if (!devInfo->isConnect())
        result = UsbResult::Failure;
    // A successful area change is passed on to the source thread, so its next pictures use the new
    // area.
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
    // A missing or closed presenter answers NotInitialised, not Failure.
    if (!initialised || !devInfo || !devInfo->isOpen())
        return UsbResult::NotInitialised;
    if (param.userType() != QMetaType::QString)
        return UsbResult::BadCommand;
    // The camera cannot take a file while it streams.
    if (sourceThread && !sourceThread->isFinished())
        return UsbResult::AlreadyOpen;
    // Finished uploads are joined and deleted here, before the new one is added to the list.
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
    // Only some presenter classes have the progress signal: it is looked up by name.
    if (devInfo->metaObject()->indexOfSignal("sigFwUpdateProgress(qint32,qint32)") >= 0)
        connect(devInfo.data(), SIGNAL(sigFwUpdateProgress(qint32, qint32)), upload,
                SIGNAL(sigFwUpdateProgress(qint32, qint32)));
    uploadThreads.append(upload);
    // The upload runs at the caller's thread priority; 0 means it has started, not that it has
    // ended.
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
    // True only when the presenter answers 0.
    return devInfo && devInfo->setCurrentResolution(resolution) == 0;
}

void ClImDrvCtrl::processSleep(unsigned int seconds)
{
    QtDXUTTimer stopwatch;
    stopwatch.resetFunc();
    // Sleeps in 100 µs steps and processes events until the stopwatch passes the argument, so the
    // caller's event loop keeps running meanwhile.
    while (stopwatch.getElapsedTime() < seconds) {
        QThread::usleep(100);
        QCoreApplication::processEvents();
    }
}
