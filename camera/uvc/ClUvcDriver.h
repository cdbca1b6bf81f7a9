#ifndef CLUVCDRIVER_H
#define CLUVCDRIVER_H

#include "AbsUvcCameraPort.h"
#include "ClAvImage.h"
#include "ClUvcTypes.h"
#include "UVCCameraControl.h"

#include <QCamera>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <mutex>

class AbsUvcCameraSource;
class ClFrameVideoSurface;
class QCameraImageCapture;
class QLabel;
class QTimer;
class QWidget;
struct ClUvcCommand;

// The driver of one camera of the system camera list: opens the maker's UVC camera, lists its stream
// configurations, executes the presenter codes on its UVC controls and carries texts through its extension
// unit. Everything runs on the GUI thread but requestExtension/resultExtension, which the UVC settings back
// end calls from its worker thread. The driver owns its UVC control object; a tunnel request in flight keeps
// the object alive until it ends.
class ClUvcDriver : public QObject
{
    Q_OBJECT
public:
    using PortOpener = std::function<std::shared_ptr<AbsUvcCameraPort>(const QString& node)>;

    ClUvcDriver(unsigned short vendor, unsigned short product, QObject* parent = nullptr);
    ~ClUvcDriver() override;

    // Where searchDevice() finds the current camera. Not owned; must outlive the driver's searches.
    void setCameraSource(const AbsUvcCameraSource* source) { m_cameraSource = source; }
    // How a camera node is opened; the default opens the V4L2 node.
    void setPortOpener(PortOpener opener) { m_portOpener = std::move(opener); }
    // Repeat intervals of the steps (100 and 500 ms) and the pause of the one-shot automatic modes (100 ms).
    void setTimings(int fastStepMs, int slowStepMs, int autoPauseMs);

    virtual bool searchDevice();
    virtual bool startCapture();
    virtual void stopCapture();
    virtual void pauseCapture();
    virtual void restartCapture();
    virtual bool startView(QLabel* label, QRect rect);
    virtual void stopView();
    virtual void stillCapture(bool on);
    virtual void setVideoWindowRect(QRect rect);
    virtual void showProperty(QWidget* parent);
    virtual void setDevicePath(QString path);
    virtual QList<stMEDIACONFIG> getStreamConfigList() const;
    virtual bool setStreamConfig(eMEDIATYPE type, QSize size, long long frameInterval);
    virtual void getCameraControllConfig();
    virtual bool commandPresenter(int code, long* value, bool* flag, stCOMMANDCONFIG* range);
    virtual unsigned short getVendor() const { return m_vendorId; }
    virtual unsigned short getProduct() const { return m_productId; }
    virtual eMEDIATYPE getStreamType() const { return m_streamType; }
    virtual QSize getStreamResolution() const { return m_streamSize; }
    virtual long long getStreamFramerate() const { return m_frameInterval; }
    virtual bool requestExtension(const QString& text);
    virtual bool resultExtension(QString& text);
    virtual int calcExposure(int time);

    QCamera* getCamera() const { return m_camera; }
    ClFrameVideoSurface* getFrameReceiver() const { return m_frameSurface; }
    QString devicePath() const { return m_devicePath; }
    // The control object of the open camera, or null.
    std::shared_ptr<UVCCameraControl> cameraControl() const;
    QTimer* repeatTimer() const { return m_repeatTimer; }

    // The stream configurations of the camera's formats (frame interval 0).
    static QList<stMEDIACONFIG> streamConfigsOf(const QList<UvcStreamFormat>& formats);
    // The V4L2 node of a camera id "<node>:<vid><pid>".
    static QString nodeOfCameraId(const QString& id);

signals:
    void sigImage(QImage img, double pts);

public slots:
    void displayCameraError();
    void updateCameraState(QCamera::State state);
    void slotReceiveFrame(ClAvImage frame);
    void slotTimeout();

private:
    bool execute(UVCCameraControl& ctl, const ClUvcCommand& cmd, long* value, stCOMMANDCONFIG* range, bool* early);
    bool runStep(UVCCameraControl& ctl, const ClUvcCommand& cmd, bool* early);
    bool runGet(UVCCameraControl& ctl, const ClUvcCommand& cmd, long* value, stCOMMANDCONFIG* range);
    bool runGetExposure(UVCCameraControl& ctl, long* value, stCOMMANDCONFIG* range);
    bool setAutomatic(UVCCameraControl& ctl, int automatic, bool on);
    UvcControlRange readRange(UVCCameraControl& ctl, UvcControlRow row);
    float& stepPosition(int axis);
    void releaseCapture();
    bool ensureCamera();
    void setControl(std::shared_ptr<UVCCameraControl> control);

    QCamera* m_camera = nullptr;
    ClFrameVideoSurface* m_frameSurface;
    QCameraImageCapture* m_stillCapture = nullptr;
    unsigned short m_vendorId;
    unsigned short m_productId;
    eMEDIATYPE m_streamType = MEDIATYPE_UNKNOWN;
    QSize m_streamSize;
    long long m_frameInterval = 0;
    QTimer* m_repeatTimer;
    int m_lastCommandCode = -1;
    QList<stMEDIACONFIG> m_streamConfigs;
    QString m_devicePath;
    float m_zoomPosition = 0;
    float m_focusPosition = 0;
    float m_brightnessPosition = 0;

    QString m_node;
    const AbsUvcCameraSource* m_cameraSource = nullptr;
    PortOpener m_portOpener;
    int m_fastStepMs = 100;
    int m_slowStepMs = 500;
    int m_autoPauseMs = 100;
    mutable std::mutex m_controlMutex;
    std::shared_ptr<UVCCameraControl> m_control;
};

#endif // CLUVCDRIVER_H
