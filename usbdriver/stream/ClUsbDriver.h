#ifndef CLUSBDRIVER_H
#define CLUSBDRIVER_H

#include "ClUsbModelTable.h"
#include "UsbDriverTypes.h"
#include "UsbStreamTypes.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class AbsUsbBackend;
class ClDeviceInfo;
class ClImDrvCtrl;

// The entry point to the maker's vendor-USB cameras: enumerates them, opens and closes them by device key, keeps
// one controller per opened camera, forwards stream, capture, command and upload requests to it and relays the
// frame pump's signals. A QWidget only to carry signals and slots; never shown. Lives on the GUI thread.
class ClUsbDriver : public QWidget
{
    Q_OBJECT
public:
    using PresenterFactory = UsbPresenterFactory;

    explicit ClUsbDriver(QWidget* parent = nullptr);
    ~ClUsbDriver() override;

    // The bus the driver enumerates and opens cameras on, handed to every controller it makes from then on; it
    // outlives the driver. Null is the real bus through libusb.
    void setUsbBackend(AbsUsbBackend* backend);
    AbsUsbBackend* usbBackend() const { return bus; }
    // Presenters for keys the model table does not serve (tests); the table is asked when it gives null.
    void setPresenterFactory(PresenterFactory factory) { presenters = std::move(factory); }
    const PresenterFactory& presenterFactory() const { return presenters; }

    QList<int> supportedKeys() const { return keys; }
    ClImDrvCtrl* controller(int key) const;

    int checkDeviceAll();
    int setValueCommand(int key, int command, QVariant value);
    int getValueCommand(int key, int command, QVariant& value);

public slots:
    virtual int initialize();
    virtual void open(int key);
    virtual void close(int key);
    virtual void checkRestart();
    virtual bool isInitialize();
    virtual bool isOpened(int key);
    virtual bool isStreaming(int key, eKINDSTREAM kind);
    virtual int openDevice(int key);
    virtual void closeDevice(int key);
    virtual int startStream(int key, eKINDSTREAM kind, int lFrate, int lQuality);
    virtual int stopStream(int key, eKINDSTREAM kind);
    virtual int captureJpeg(int key, QByteArray& out, eKINDSTREAM kind, QVariant qParam, eKINDRECTID lRectId);
    virtual int captureRaw(int key, QImage& out, eKINDSTREAM kind, QVariant qParam, eKINDRECTID lRectId);
    virtual int execCameraControl(int key, int command);
    virtual int chkInitOpen(int key);

    void slotStartStream(int lProductId, eKINDSTREAM kind, int lFrate, int lQuality);
    void slotStopStream(int lProductId, eKINDSTREAM kind);
    void slotGetFRate(int lProductId, eKINDSTREAM kind, qint32& lFrate);
    void slotSetFRate(int lProductId, eKINDSTREAM kind, int lFrate);
    void slotGetQuality(int lProductId, eKINDSTREAM kind, qint32& lQuality);
    void slotSetQuality(int lProductId, eKINDSTREAM kind, int lQuality);
    void slotCapture(int lProductId, eKINDSTREAM kind, qint32& lStatus, QVariant& qParam, eKINDRECTID lRectId);
    void slotGetPresenterName(int lProductId, QString& qName);
    void slotGetPresenterVersion(int lProductId, QStringList& qVerlist);
    void slotGetPresenterList(QVariantList& qSendlist);
    void slotGetPictureRect(int lProductId, QSize& qSize);
    void slotGetPictureSize(int lProductId, qint32& lPictSize);
    void slotGetRectId(int lProductId, eKINDRECTID& lRectId);
    void slotSetRectId(int lProductId, eKINDRECTID lRectId);
    void slotZoom(int lProductId, int command);
    void slotFocus(int lProductId, int command);
    void slotIris(int lProductId, int command);
    void slotRotate(int lProductId, int command);
    void slotPosiNega(int lProductId, int command);
    void slotColorBw(int lProductId, int command);
    void slotSlowShutter(int lProductId, int command);
    void slotImageMode(int lProductId, int command);
    void slotMicroscopeMode(int lProductId, int command);
    void slotStartZeroImage(qint32 lProductId, eKINDSTREAM eKind);
    void slotEndZeroImage(qint32 lProductId, eKINDSTREAM eKind);
    void slotZoomV2(int lProductId, int command);
    void slotSetVariantZoomV2(int lProductId, int lParam);
    void slotGetZoomStatusV2(int lProductId, qint32& lParam);
    void slotFocusV2(int lProductId, int command);
    int slotSendImgFileInfoV2(int lProductId, int command, QVariant& clParam);
    int slotSendFwFileInfoV2(int lProductId, int command, QVariant& clParam);
    int slotUploadFileV2(int lProductId, int command, QVariant& clParam);
    int slotGetRemoconWidget(int lProductId, QWidget** pclDestRemoconWidget);
    int slotGetSupportedResolutions(int lProductId, QStringList& clDestResolutions);
    int slotGetCurrentResolution(int lProductId, QString& clResolution);
    int slotSetCurrentResolution(int lProductId, QString clResolution);

signals:
    void sigErrorFatal(qint32 lError);
    void sigErrorNormal(qint32 lError);
    void sigOpenDevice(qint32 lProductId);
    void sigCloseDevice(qint32 lProductId);
    void sigStartZeroImage(qint32 lProductId, eKINDSTREAM iKind);
    void sigEndZeroImage(qint32 lProductId, eKINDSTREAM iKind);
    void sigTerminate(qint32 lProductId, eKINDSTREAM iKind);
    void sigRawImage(qint32 lProductId, qint32 lStatus, QImage clImage);
    void sigJpegImage(qint32 lProductId, qint32 lStatus, QByteArray clAry);
    void sigZeroCapture(qint32 lProductId);
    void sigGetStreamFail(qint32 lProductId, eKINDSTREAM eKind);
    void sigCheckRestart();

protected:
    // Guard of the query slots: the key's controller, or null (with -1 reported when asked) when the camera is
    // not open and cannot be opened, or has no controller.
    ClImDrvCtrl* guardedController(int key, bool reportOpenFailure = true);
    // Guard of the slots that answer a code: 0 with *ctrl set, or -2 / -1.
    int checkedController(int key, ClImDrvCtrl** ctrl);
    // Runs a camera command through the key's controller; a non-zero result goes out as sigErrorNormal.
    int reportedCommand(ClImDrvCtrl* ctrl, int command, QVariant& value);
    void controlSlot(int key, int command);
    void removeController(int key);

    bool initialised = false;
    bool zeroImage = false;
    QList<int> keys;
    QMap<int, QObject*> controllers;
    QString pendingUploadFile;

private:
    AbsUsbBackend* bus = nullptr;
    PresenterFactory presenters;
};

#endif // CLUSBDRIVER_H
