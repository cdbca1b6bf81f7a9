#ifndef CLCAMDEVICE_H
#define CLCAMDEVICE_H

#include "ClCameraInfo.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

class QTimer;

// One camera a scanner found, with the state machine that turns a chosen camera into the connected camera.
class ClCamDevice : public QObject
{
    Q_OBJECT

public:
    enum eCONN_STATE { eSTATE_DISCONNECTED = 0, eSTATE_CONNECTING = 1, eSTATE_CONNECTED = 2 };
    enum eCAM_TYPE { eTYPE_DOCCAM = 0, eTYPE_WEBCAM = 1, eTYPE_UNCLASSIFIED = 2 };
    enum eLINK { eLINK_NETWORK = 0, eLINK_UVC = 1, eLINK_VENDOR_USB = 2, eLINK_NONE = 3 };
    enum eCONN_RESULT { eCONN_OK = 0, eCONN_FAIL = 1 };
    Q_ENUM(eCONN_RESULT)

    // The camera record, copied by value.
    struct stCameraInfo
    {
        int nConnState = eSTATE_DISCONNECTED;
        int nCamType = eTYPE_UNCLASSIFIED;
        int nLink = eLINK_NONE;
        QString strId;
        QString strName;
        QString strLabel; // third label, network cameras only
        quint32 ulIpv4 = 0;
        QDateTime dtLastSeen;
        bool bActive = false;
        bool bLost = false;
        bool bAvailable = false;
        ClCameraInfo cameraInfo; // system camera description, link 1 only
    };

    static constexpr int kRetryIntervalMs = 1000;
    static constexpr int kProbeTimeoutMs = 3000;
    static constexpr quint16 kProbePort = 554;
    // The probe connection's TCP keep-alive: a link gone quiet without closing ends the connection after about
    // idle + count x interval seconds without an answer.
    static constexpr int kProbeKeepAliveIdleS = 2;
    static constexpr int kProbeKeepAliveIntervalS = 1;
    static constexpr int kProbeKeepAliveCount = 2;

    explicit ClCamDevice(QObject* parent = nullptr);
    ~ClCamDevice() override;

    // Whether the camera is still there. Never waits: a probe connection the camera closed is made again in the
    // background, and the camera counts as there while that attempt is younger than the probe time-out.
    bool isConnected();

    // A sign that a connected network camera may be gone (its stream stopped, a request went unanswered): a new
    // probe connection is asked for at once, without waiting, unless one is on its way, and the camera is asked on
    // it for its options (RTSP OPTIONS). A connection alone tells nothing here: the system of a camera whose
    // firmware hangs still completes it. probeSettled() follows once the camera has answered, the connection has
    // failed or the probe time-out has passed without an answer; the camera is lost in the two last cases.
    void probeAgain();

    // The camera of the latest connect() or connectOnly(); null once that camera is gone.
    static ClCamDevice* connectInstance() { return m_p_connectInstance.data(); }

    // Network probe and retry settings (tests use a loopback port and short times).
    void setProbePort(quint16 usPort) { m_usProbePort = usPort; }
    void setProbeTimeout(int nMs) { m_nProbeTimeoutMs = nMs; }
    void setRetryInterval(int nMs) { m_nRetryIntervalMs = nMs; }
    int retryInterval() const { return m_nRetryIntervalMs; }
    bool isRetryPending() const;

    stCameraInfo info;

signals:
    void stateChanged();
    void connectResult(ClCamDevice::eCONN_RESULT eResult);
    void disconnected();
    // A probe connection asked for again has been made, has failed or has run out of time: isConnected() tells
    // now whether the camera is there.
    void probeSettled();

public slots:
    void connect();
    void connectNow();
    void connectOnly();
    void stopConnect();
    void doDisconnect();
    void doConnect();

private:
    bool probeNetworkCamera();
    bool reprobeNetworkCamera();
    void reprobe(const QString& reason, bool bAsk);
    void onProbeConnected();
    void onProbeRead();
    bool isReprobeOnItsWay() const;
    void onProbeEnded();
    void onReprobeTimedOut();
    void giveUpReprobe(const QString& why);
    void restartRetry();

    static QPointer<ClCamDevice> m_p_connectInstance;

    QTimer* m_pRetryTimer = nullptr;
    // Runs while a probe asked for again is on its way; at its end the probe has taken too long.
    QTimer* m_pReprobeTimer = nullptr;
    bool m_bAttemptInProgress = false;
    QTcpSocket m_probeSocket;
    quint16 m_usProbePort = kProbePort;
    int m_nProbeTimeoutMs = kProbeTimeoutMs;
    int m_nRetryIntervalMs = kRetryIntervalMs;
    // Started when a new probe connection was asked for in the background; invalid once it is connected.
    QElapsedTimer m_reprobeAge;
    // That connection failed or took too long: the camera is gone until the next connect.
    bool m_reprobeFailed = false;
    // The probe asked for again settles on the camera's answer to a request, not on the connection alone.
    bool m_reprobeAsks = false;
};

Q_DECLARE_METATYPE(ClCamDevice::stCameraInfo)

#endif // CLCAMDEVICE_H
