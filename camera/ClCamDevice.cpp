#include "ClCamDevice.h"

#include "CamLogLine.h"
#include "ClCamScanner.h"
#include "ClVisualPresenter.h"

#include <QHostAddress>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

QPointer<ClCamDevice> ClCamDevice::m_p_connectInstance;

namespace {

const char* const kProbeClosedText = "Probe connection closed, connecting again to ";

// What the probe asks a camera that may be gone: any RTSP server answers it, without a session.
QByteArray optionsRequest(quint32 ulIpv4)
{
    return "OPTIONS rtsp://" + QHostAddress(ulIpv4).toString().toLatin1() + "/stream RTSP/1.0\r\nCSeq: 1\r\n\r\n";
}

// The connection's own keep-alive probes, a few seconds apart: a camera whose link went quiet without closing
// (a cable pulled, a radio gone) ends the connection instead of leaving it open for hours.
void keepProbeAlive(QTcpSocket& socket)
{
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = int(socket.socketDescriptor());
    if (fd < 0)
        return;
    const int options[][2] = {{TCP_KEEPIDLE, ClCamDevice::kProbeKeepAliveIdleS},
                              {TCP_KEEPINTVL, ClCamDevice::kProbeKeepAliveIntervalS},
                              {TCP_KEEPCNT, ClCamDevice::kProbeKeepAliveCount}};
    for (const auto& option : options)
        ::setsockopt(fd, IPPROTO_TCP, option[0], &option[1], sizeof(option[1]));
}

} // namespace

ClCamDevice::ClCamDevice(QObject* parent) : QObject(parent), m_pRetryTimer(new QTimer), m_pReprobeTimer(new QTimer)
{
    static const int l_resultType = qRegisterMetaType<ClCamDevice::eCONN_RESULT>("ClCamDevice::eCONN_RESULT");
    Q_UNUSED(l_resultType)
    m_pRetryTimer->setInterval(m_nRetryIntervalMs);
    QObject::connect(m_pRetryTimer, &QTimer::timeout, this, &ClCamDevice::doConnect);
    m_pReprobeTimer->setSingleShot(true);
    m_pReprobeTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_pReprobeTimer, &QTimer::timeout, this, &ClCamDevice::onReprobeTimedOut);
    // What the peer sends is dropped rather than kept without bound; it only tells that the camera answers.
    QObject::connect(&m_probeSocket, &QTcpSocket::readyRead, this, &ClCamDevice::onProbeRead);
    QObject::connect(&m_probeSocket, &QTcpSocket::connected, this, &ClCamDevice::onProbeConnected);
    // Looked at once the socket has finished with the event: the probe may be made again from there.
    auto ended = [this] { QMetaObject::invokeMethod(this, &ClCamDevice::onProbeEnded, Qt::QueuedConnection); };
    QObject::connect(&m_probeSocket, &QAbstractSocket::disconnected, this, ended);
    QObject::connect(&m_probeSocket, &QAbstractSocket::errorOccurred, this, ended);
}

ClCamDevice::~ClCamDevice()
{
    // The socket, a member, closes after this body: nothing of its end may reach a camera half gone.
    m_probeSocket.disconnect(this);
    QObject::disconnect(m_pRetryTimer, nullptr, this, nullptr);
    delete m_pRetryTimer;
    delete m_pReprobeTimer;
}

bool ClCamDevice::isRetryPending() const
{
    return m_pRetryTimer->isActive();
}

void ClCamDevice::connect()
{
    if (ClCamDevice* pPrevious = m_p_connectInstance.data())
        pPrevious->doDisconnect();
    CAM_LOG(QStringLiteral("Request connect to ") + camLogText(info.strName));
    info.nConnState = eSTATE_CONNECTING;
    m_p_connectInstance = this;
    ClVisualPresenter::getInstance()->switchDevice(this);
    ClCamScanner::getInstance()->releaseDropped();
    emit stateChanged();
    restartRetry();
}

void ClCamDevice::connectNow()
{
    CAM_LOG(QStringLiteral("connectNow"));
    connect();
    doConnect();
}

void ClCamDevice::connectOnly()
{
    if (!info.bActive)
        return;
    info.nConnState = eSTATE_CONNECTING;
    m_p_connectInstance = this;
    ClCamScanner::getInstance()->releaseDropped();
    restartRetry();
}

void ClCamDevice::stopConnect()
{
    m_pRetryTimer->stop();
}

void ClCamDevice::doConnect()
{
    if (m_bAttemptInProgress)
        return;
    m_bAttemptInProgress = true;
    CAM_LOG(QStringLiteral("Connecting to ") + camLogText(info.strName));

    eCONN_RESULT eResult = eCONN_OK;
    if (info.nCamType == eTYPE_DOCCAM && info.nLink == eLINK_NETWORK && !probeNetworkCamera()) {
        CAM_LOG(QStringLiteral("Cannot connect to ") + camLogText(info.strName));
        eResult = eCONN_FAIL;
    } else {
        CAM_LOG(QStringLiteral("Connected to ") + camLogText(info.strName));
    }

    info.nConnState = (eResult == eCONN_OK) ? eSTATE_CONNECTED : eSTATE_DISCONNECTED;
    m_pRetryTimer->stop();
    emit connectResult(eResult);
    emit stateChanged();
    m_bAttemptInProgress = false;
}

// TCP connect to the camera's stream port; the connection stays open as the camera's liveness.
bool ClCamDevice::probeNetworkCamera()
{
    m_reprobeAge.invalidate();
    m_pReprobeTimer->stop();
    m_reprobeFailed = false;
    m_reprobeAsks = false;
    if (m_probeSocket.state() == QAbstractSocket::ConnectedState)
        return true;
    m_probeSocket.abort();
    m_probeSocket.connectToHost(QHostAddress(info.ulIpv4), m_usProbePort, QIODevice::ReadWrite);
    if (m_probeSocket.waitForConnected(m_nProbeTimeoutMs))
        return true;
    CAM_LOG(QStringLiteral("Error: ") + m_probeSocket.errorString());
    m_probeSocket.abort();
    return false;
}

void ClCamDevice::doDisconnect()
{
    CAM_LOG(QStringLiteral("Disconnect with ") + camLogText(info.strName));
    m_pRetryTimer->stop();
    m_reprobeAge.invalidate();
    m_pReprobeTimer->stop();
    m_reprobeFailed = false;
    m_reprobeAsks = false;
    if (info.nLink == eLINK_NETWORK)
        m_probeSocket.close();
    info.nConnState = eSTATE_DISCONNECTED;
    emit disconnected();
    emit stateChanged();
}

bool ClCamDevice::isConnected()
{
    switch (info.nLink) {
    case eLINK_UVC:
    case eLINK_VENDOR_USB:
        return ClCamScanner::getInstance()->exist(this);
    case eLINK_NETWORK:
        if (m_probeSocket.state() == QAbstractSocket::ConnectedState && !m_reprobeAge.isValid())
            return true;
        if (reprobeNetworkCamera())
            return true;
        CAM_LOG(QStringLiteral("Socket disconnected"));
        return false;
    default:
        return false;
    }
}

// A camera closes a probe connection that stays silent (an RTSP server closes a control connection without a
// session after its time-out): a connected camera that takes a new one is still there. The new connection is
// asked for without waiting; the camera counts as there while it is on its way (or its answer is) and younger
// than the probe time-out. One that failed, or took longer, stays failed until the next connect.
bool ClCamDevice::reprobeNetworkCamera()
{
    if (m_reprobeFailed)
        return false;
    if (m_reprobeAge.isValid()) {
        const bool bOnItsWay = isReprobeOnItsWay();
        if (bOnItsWay && m_reprobeAge.elapsed() < m_nProbeTimeoutMs)
            return true;
        if (bOnItsWay)
            onReprobeTimedOut();
        else
            giveUpReprobe(m_probeSocket.errorString());
        return false;
    }
    if (info.nConnState != eSTATE_CONNECTED || info.nCamType != eTYPE_DOCCAM)
        return false;
    reprobe(QLatin1String(kProbeClosedText), false);
    return true;
}

// The connection is being made, or made and waiting for the camera's answer.
bool ClCamDevice::isReprobeOnItsWay() const
{
    switch (m_probeSocket.state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return true;
    case QAbstractSocket::ConnectedState:
        return m_reprobeAsks;
    default:
        return false;
    }
}

void ClCamDevice::probeAgain()
{
    reprobe(QStringLiteral("Camera may be gone, connecting again to "), true);
}

// A new probe connection for a connected network camera, unless one is on its way or has failed already. Even an
// open connection is dropped first: over a link gone quiet it still looks open. bAsk: the probe settles on the
// camera's answer, not on the connection; a probe on its way and not yet made asks too.
void ClCamDevice::reprobe(const QString& reason, bool bAsk)
{
    if (info.nLink != eLINK_NETWORK || info.nCamType != eTYPE_DOCCAM || info.nConnState != eSTATE_CONNECTED)
        return;
    if (m_reprobeFailed)
        return;
    if (m_reprobeAge.isValid()) {
        m_reprobeAsks = m_reprobeAsks || bAsk;
        return;
    }
    CAM_LOG(reason + camLogText(info.strName));
    m_probeSocket.abort();
    m_reprobeAsks = bAsk;
    m_reprobeAge.start();
    m_pReprobeTimer->start(m_nProbeTimeoutMs);
    m_probeSocket.connectToHost(QHostAddress(info.ulIpv4), m_usProbePort, QIODevice::ReadWrite);
}

void ClCamDevice::onProbeConnected()
{
    keepProbeAlive(m_probeSocket);
    if (!m_reprobeAge.isValid())
        return;
    if (m_reprobeAsks) {
        m_probeSocket.write(optionsRequest(info.ulIpv4));
        return;
    }
    m_reprobeAge.invalidate();
    m_pReprobeTimer->stop();
    emit probeSettled();
}

// Whatever the camera sends is its answer to the probe's request: a process that hangs sends nothing.
void ClCamDevice::onProbeRead()
{
    const qint64 nBytes = m_probeSocket.skip(m_probeSocket.bytesAvailable());
    if (nBytes <= 0 || !m_reprobeAsks || !m_reprobeAge.isValid())
        return;
    CAM_LOG(QStringLiteral("Camera answered: ") + camLogText(info.strName));
    m_reprobeAsks = false;
    m_reprobeAge.invalidate();
    m_pReprobeTimer->stop();
    emit probeSettled();
}

// The probe connection ended or failed. A probe asked for again has failed; a connection that was open ended
// (the camera closed it, or its keep-alive found the link dead): it is made again at once. Ends of connections
// given up on purpose find the socket busy again, or the camera no longer connected, and change nothing.
void ClCamDevice::onProbeEnded()
{
    if (m_probeSocket.state() != QAbstractSocket::UnconnectedState)
        return;
    if (!m_reprobeAge.isValid()) {
        reprobe(QLatin1String(kProbeClosedText), false);
        return;
    }
    giveUpReprobe(m_probeSocket.errorString());
}

void ClCamDevice::onReprobeTimedOut()
{
    if (!m_reprobeAge.isValid())
        return;
    const bool bMade = m_probeSocket.state() == QAbstractSocket::ConnectedState;
    giveUpReprobe(bMade ? QStringLiteral("Camera did not answer the probe")
                        : QStringLiteral("Probe connection timed out"));
}

// The probe asked for again did not come: the camera is gone until the next connect. Whoever finds that first
// (its own end, its time-out or a keep-alive's look past the time-out) settles it.
void ClCamDevice::giveUpReprobe(const QString& why)
{
    CAM_LOG(QStringLiteral("Error: ") + why);
    m_probeSocket.abort();
    m_reprobeAge.invalidate();
    m_pReprobeTimer->stop();
    m_reprobeFailed = true;
    m_reprobeAsks = false;
    emit probeSettled();
}

void ClCamDevice::restartRetry()
{
    m_pRetryTimer->setInterval(m_nRetryIntervalMs);
    m_pRetryTimer->stop();
    m_pRetryTimer->start();
}
