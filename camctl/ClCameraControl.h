#ifndef CLCAMERACONTROL_H
#define CLCAMERACONTROL_H

#include "ClNetworkControls.h"
#include "ClUsbDriverForPM4.h"
#include "ClUvcDriver.h"
#include "TvCmd.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>

class AbsCamSetting;
class AbsUsbBackend;
class ClCamDevice;

// Brings the current camera up as a picture source (UVC driver, vendor-USB driver or RTSP address) and takes it
// down again, watches for a current USB camera that left the bus, and carries the camera-control view's zoom,
// iris and autofocus to the camera. The static object serves the hub and the live view; the QML singleton
// "CamCtlCtrl" is a separate object that fills the six range properties. GUI thread only.
class ClCameraControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int initZoom READ initZoom NOTIFY valuesChanged)
    Q_PROPERTY(int maxZoom READ maxZoom NOTIFY valuesChanged)
    Q_PROPERTY(int minZoom READ minZoom NOTIFY valuesChanged)
    Q_PROPERTY(int initIris READ initIris NOTIFY valuesChanged)
    Q_PROPERTY(int maxIris READ maxIris NOTIFY valuesChanged)
    Q_PROPERTY(int minIris READ minIris NOTIFY valuesChanged)
    // The camera told its zoom (its brightness): the knob stands where the camera is.
    Q_PROPERTY(bool zoomKnown READ zoomKnown NOTIFY valuesChanged)
    Q_PROPERTY(bool irisKnown READ irisKnown NOTIFY valuesChanged)
    Q_PROPERTY(bool reachable READ cameraReachable NOTIFY reachableChanged)

public:
    static constexpr int kQmlInitDelayMs = 500;

    explicit ClCameraControl(QObject* parent = nullptr);
    ~ClCameraControl() override;

    static ClCameraControl* getInstance();
    // Registers the QML singleton "CamCtlCtrl" (module "tavo.CamCtlCtrl" 1.0): each engine gets a new object.
    static int registerQmlType();

    int setup();
    void teardown();
    ClUsbDriverForPM4* getUsbInstance() const { return m_pUsbDriver.data(); }
    static QString convResolution(QSize size);

    Q_INVOKABLE void initialize();
    int initZoom() const { return m_nInitZoom; }
    int maxZoom() const { return m_nMaxZoom; }
    int minZoom() const { return m_nMinZoom; }
    int initIris() const { return m_nInitIris; }
    int maxIris() const { return m_nMaxIris; }
    int minIris() const { return m_nMinIris; }
    bool zoomKnown() const { return m_bZoomKnown; }
    bool irisKnown() const { return m_bIrisKnown; }
    // A press on zoom or brightness for a camera that has not told where it is: one step that way.
    Q_INVOKABLE void stepZoom(int direction);
    Q_INVOKABLE void stepIris(int direction);
    // Whether the zoom, iris and autofocus controls have a way to the current camera now.
    bool cameraReachable() const;

    // What the last bring-up stored.
    ClUvcDriver* uvcDriver() const { return m_pUvcDriver.data(); }
    int link() const { return m_nLink; }
    int deviceKey() const { return m_nDeviceKey; }

    // How the UVC drivers made from now on open a camera node (tests); empty keeps the driver's own.
    void setUvcPortOpener(ClUvcDriver::PortOpener opener) { m_uvcPortOpener = std::move(opener); }
    // The bus the presence check enumerates vendor-USB cameras on and the vendor-USB drivers made from now on
    // open them on; null is the real bus.
    void setUsbBus(AbsUsbBackend* bus);

signals:
    void sigSendCmd(TV_CMD clCmd);
    void devChanged(QVariant id);
    void sigQmlInit();
    void sigStreamStart(QVariant address);
    void sigError();
    void sigStartLive();
    void sigStopLive();
    void sigTearDown();
    void sigSetResolution(QVariant label);
    // The settings proxy picked or dropped its back end: cameraReachable() may have changed.
    void reachableChanged();
    // The camera's answer changed the range properties or what is known.
    void valuesChanged();

public slots:
    void slotDeviceCheck();
    void slotRecvZoomChange(QVariant value);
    void slotRecvIrisChange(QVariant value);
    void slotRecvAfChange(QVariant value);
    void slotRecvFreezeChange(QVariant value);
    void slotRecvRotateChange(QVariant value);
    void slotResponseCmd(quint32 rtn, quint32 id, quint32 res, QVariant val);
    void slotSetResponseCmd(quint32 rtn, quint32 id, quint32 res);

private:
    ClUvcDriver* makeUvcDriver(quint16 product);
    int openUvcCamera(const QString& deviceName, quint16 product);
    QSize chooseStreamConfig();
    void releaseUvcDriver();
    void startQmlInit();
    bool isCameraPresent(const ClCamDevice& camera) const;
    static bool networkPath();
    static void releaseStaticAtExit();
    static bool uvcPath();
    static void readPresenter(int code, int* value, int* maximum, int* minimum);

    static ClCameraControl m_instance;

    AbsCamSetting* m_pSetting = nullptr;
    int m_nMinZoom = 0;
    int m_nMaxZoom = 0;
    int m_nInitZoom = 0;
    int m_nMinIris = 0;
    int m_nMaxIris = 0;
    int m_nInitIris = 0;
    bool m_bZoomKnown = false;
    bool m_bIrisKnown = false;
    QPointer<ClUvcDriver> m_pUvcDriver;
    // Guarded: the live view deletes this driver when its picture stops.
    QPointer<ClUsbDriverForPM4> m_pUsbDriver;
    QString m_strVendorId;
    QString m_strProductId;
    int m_nLink = 0;
    int m_nDeviceKey = 0;

    // What the controls ask of a network camera, one request at a time.
    ClNetworkControls m_network;

    ClUvcDriver::PortOpener m_uvcPortOpener;
    AbsUsbBackend* m_pUsbBus = nullptr;
};

// Arms the process-wide USB removal watch and routes its notices to the static object's presence check.
void RegisterNotification();

#endif // CLCAMERACONTROL_H
