#ifndef CLIMDRVCTRL_H
#define CLIMDRVCTRL_H

#include "ClDeviceInfo.h"
#include "ClUsbModelTable.h"
#include "TavoVendor.h"
#include "UsbDriverTypes.h"
#include "UsbStreamTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>
#include <mutex>

class AbsUsbBackend;
class ClImageConsumerThread;
class ClJpegImageThread;
class ClRawImageThread;
class ClSendFileThread;
class ClSourceImageThread;
class ClUsbDriver;
class ClWorkerThread;
class QWidget;

// Stands between the driver front end and one camera: picks and opens the camera's presenter, serialises every
// camera exchange with its command mutex, starts and stops the frame pump and upload threads, and joins them all
// before it goes. The driver that makes it hands it the bus, the presenter factory and itself (told of opens and
// unplugs, and the Qt parent of the controller and its presenter).
class ClImDrvCtrl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConsumerWaitMs = 5000;
    static constexpr int kSourceWaitMs = 20000;
    static constexpr int kDefaultKey = tavoDeviceKey(0x0015);

    // bus: not null, outlives the controller. presenters: asked first for the key's presenter; when it is empty or
    // gives null, the model table's presenter is made. driver may be null.
    ClImDrvCtrl(int key, AbsUsbBackend* bus, UsbPresenterFactory presenters, ClUsbDriver* driver);
    ~ClImDrvCtrl() override;

    virtual int initialize();
    virtual bool isInitialize();
    virtual bool OpenDriver();
    virtual bool CloseDriver();
    virtual bool IsOpenDriver();
    virtual int CommandPresenter(int command, QVariant& param);
    virtual bool isStreaming(eKINDSTREAM kind);
    virtual int startStream(ClUsbDriver* driver, eKINDSTREAM kind, int frate, int quality);
    virtual int stopStream(eKINDSTREAM kind);
    virtual void setFrameRate(int frate, eKINDSTREAM kind);
    virtual int getFrameRate(eKINDSTREAM kind);
    virtual void setQuality(int quality, eKINDSTREAM kind);
    virtual int getQuality(eKINDSTREAM kind);
    virtual void setDriverPath(QString path);
    virtual QString getDriverPath();
    virtual QString chkAllDeviceInfo();
    virtual int getProductId();
    virtual int getStreamingImage(QVariant& param);
    virtual int startSendFile(ClUsbDriver* driver, QVariant& param);
    virtual QWidget* getRemoconWidget();
    virtual void setTranslator();
    virtual QStringList getSupportedResolutions();
    virtual QString getCurrentResolution();
    virtual bool setCurrentResolution(QString resolution);
    virtual void processSleep(unsigned int seconds);

    ClDeviceInfo* presenter() const { return devInfo.data(); }
    // Whether an upload thread of this controller is running.
    bool isUploading() const;

public slots:
    void slotSourceTerminate(int lProductId);

private:
    ClImageConsumerThread* consumerOf(eKINDSTREAM kind) const;
    void clearConsumer(eKINDSTREAM kind);
    // Connects a consumer to the source's pictures, zero-image and stream-fail signals, or cuts it off.
    void wire(ClImageConsumerThread* consumer);
    void unwire(ClImageConsumerThread* consumer);
    ClImageConsumerThread* makeConsumer(ClUsbDriver* driver, eKINDSTREAM kind, int frate);
    // A new source thread, set up and wired to the running consumers; not yet started.
    void makeSource(int frate, int quality);
    void stopSource();
    // Stops a thread and waits for it up to ms; one that outlasts the wait is kept to be joined later.
    void retire(ClWorkerThread* thread, int ms);
    // Deletes retired threads that have ended, once no source thread can still call into them.
    void reapRetired();
    void joinAll();
    ClDeviceInfo* makePresenter();

    int key;
    QPointer<ClUsbDriver> driver;
    UsbPresenterFactory presenters;
    ClSourceImageThread* sourceThread = nullptr;
    ClRawImageThread* rawThread = nullptr;
    ClJpegImageThread* jpegThread = nullptr;
    QList<ClSendFileThread*> uploadThreads;
    QList<ClWorkerThread*> retired;
    QPointer<ClDeviceInfo> devInfo;
    std::mutex commandMutex; // one camera exchange at a time
    std::mutex streamMutex;  // held while a stream stops
    bool initialised = false;
    QString driverPath;
    std::shared_ptr<std::atomic<bool>> stopping;
    std::unique_ptr<AbsUsbBackend> stoppableBackend;
};

#endif // CLIMDRVCTRL_H
