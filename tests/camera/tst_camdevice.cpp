#include "ClCamDevice.h"
#include "ClVisualPresenter.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <malloc.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Bytes the process holds on its heap now.
qint64 heapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return qint64(__sanitizer_get_current_allocated_bytes());
    return qint64(mallinfo2().uordblks);
}

std::unique_ptr<ClCamDevice> makeCamera(const QString& strName, int nLink, int nType = ClCamDevice::eTYPE_DOCCAM)
{
    auto pCam = std::make_unique<ClCamDevice>();
    pCam->info.strName = strName;
    pCam->info.strId = strName;
    pCam->info.nLink = nLink;
    pCam->info.nCamType = nType;
    pCam->info.bAvailable = true;
    pCam->setRetryInterval(10);
    return pCam;
}

std::unique_ptr<ClCamDevice> makeNetworkCamera(const QString& strName, quint16 usPort)
{
    auto pCam = makeCamera(strName, ClCamDevice::eLINK_NETWORK);
    pCam->info.ulIpv4 = QHostAddress(QHostAddress::LocalHost).toIPv4Address();
    pCam->setProbePort(usPort);
    pCam->setProbeTimeout(1000);
    return pCam;
}

// A network camera whose peer stays: the presenter's keep-alive, which runs every 3 s once a camera was made
// current, finds it there whenever it fires. (The USB cameras here are on no scanner's list, so the keep-alive
// rightly takes them for unplugged.)
std::unique_ptr<ClCamDevice> makePresentCamera(const QString& strName, QTcpServer& server)
{
    if (!server.isListening())
        server.listen(QHostAddress::LocalHost, 0);
    return makeNetworkCamera(strName, server.serverPort());
}

// A loopback port that listens but answers no connection: its accept queue is full, so a new one is never made.
class HungPort
{
public:
    HungPort()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(m_listen, 0) != 0
            || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        for (int& fd : m_fill) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        }
    }
    ~HungPort()
    {
        for (int fd : m_fill)
            ::close(fd);
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }

private:
    int m_listen = -1;
    int m_fill[2] = {-1, -1};
    quint16 m_port = 0;
};

// A port on loopback that nothing listens on.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 usPort = server.serverPort();
    server.close();
    return usPort;
}

} // namespace

class TestCamDevice : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void usbCameraConnectsAtRetry();
    void connectNowEndsTheAttempt();
    void connectAgainDisconnectsFirst();
    void networkProbe_data();
    void networkProbe();
    void keepAliveReprobesClosedPeer();
    void signOfLossLooksAtTheCameraNow_data();
    void signOfLossLooksAtTheCameraNow();
    void probeKeepsNothingThePeerSends();
    void keepAliveReceiverMaySwitch();
    void switchOrder();
    void keepAliveTimerStartsOnce();
    void closeAndResolution();
};

void TestCamDevice::defaults()
{
    ClCamDevice cam;
    QCOMPARE(cam.info.nConnState, 0);
    QCOMPARE(cam.info.nCamType, 2);
    QCOMPARE(cam.info.nLink, 3);
    QCOMPARE(cam.info.ulIpv4, 0u);
    QVERIFY(cam.info.dtLastSeen.isNull());
    QVERIFY(!cam.info.bActive && !cam.info.bLost && !cam.info.bAvailable);
    QVERIFY(cam.info.cameraInfo.isNull());
    QCOMPARE(cam.retryInterval(), 1000);
    QVERIFY(!cam.isRetryPending());
    QVERIFY(!cam.isConnected());
}

// A USB camera needs no I/O: state 1 at once, state 2 at the retry timer's first timeout.
void TestCamDevice::usbCameraConnectsAtRetry()
{
    auto pCam = makeCamera(QStringLiteral("usb"), ClCamDevice::eLINK_UVC);
    QList<int> states; // the state at each change (the keep-alive may mark this unlisted camera lost later)
    QObject receiver;
    QObject::connect(pCam.get(), &ClCamDevice::stateChanged, &receiver, [&] { states << pCam->info.nConnState; });
    QSignalSpy results(pCam.get(), &ClCamDevice::connectResult);

    pCam->connect();
    QCOMPARE(pCam->info.nConnState, 1);
    QCOMPARE(ClCamDevice::connectInstance(), pCam.get());
    QCOMPARE(ClVisualPresenter::getInstance()->device(), pCam.get());
    QCOMPARE(states, QList<int>({1}));
    QVERIFY(pCam->isRetryPending());

    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 30000);
    QCOMPARE(results.at(0).at(0).value<ClCamDevice::eCONN_RESULT>(), ClCamDevice::eCONN_OK);
    QCOMPARE(states, QList<int>({1, 2}));
    QVERIFY(!pCam->isRetryPending());
}

void TestCamDevice::connectNowEndsTheAttempt()
{
    auto pCam = makeCamera(QStringLiteral("webcam"), ClCamDevice::eLINK_UVC, ClCamDevice::eTYPE_WEBCAM);
    QSignalSpy states(pCam.get(), &ClCamDevice::stateChanged);
    QSignalSpy results(pCam.get(), &ClCamDevice::connectResult);
    pCam->connectNow();
    QCOMPARE(pCam->info.nConnState, 2);
    QCOMPARE(results.count(), 1);
    QCOMPARE(states.count(), 2);
    QVERIFY(!pCam->isRetryPending());
    QTest::qWait(40);
    QCOMPARE(states.count(), 2);
}

// connect() on the connect instance, even one already in state 0, disconnects it first.
void TestCamDevice::connectAgainDisconnectsFirst()
{
    auto pCam = makeCamera(QStringLiteral("again"), ClCamDevice::eLINK_VENDOR_USB);
    pCam->connectNow();
    pCam->doDisconnect();
    QSignalSpy disconnects(pCam.get(), &ClCamDevice::disconnected);
    QSignalSpy states(pCam.get(), &ClCamDevice::stateChanged);
    pCam->connect();
    QCOMPARE(disconnects.count(), 1);
    QCOMPARE(states.count(), 2);
    QCOMPARE(pCam->info.nConnState, 1);
    pCam->stopConnect();
}

void TestCamDevice::networkProbe_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("camType");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("result");
    QTest::newRow("document camera, listener") << true << int(ClCamDevice::eTYPE_DOCCAM) << 2 << 0;
    QTest::newRow("document camera, closed port") << false << int(ClCamDevice::eTYPE_DOCCAM) << 0 << 1;
    QTest::newRow("webcam on the network, no probe") << false << int(ClCamDevice::eTYPE_WEBCAM) << 2 << 0;
}

void TestCamDevice::networkProbe()
{
    QFETCH(bool, listening);
    QFETCH(int, camType);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 usPort = listening ? server.serverPort() : closedPort();

    auto pCam = makeNetworkCamera(QStringLiteral("net"), usPort);
    pCam->info.nCamType = camType;
    QSignalSpy results(pCam.get(), &ClCamDevice::connectResult);
    QSignalSpy states(pCam.get(), &ClCamDevice::stateChanged);
    pCam->connectNow();
    QTEST(pCam->info.nConnState, "state");
    QCOMPARE(results.count(), 1);
    QTEST(int(results.at(0).at(0).value<ClCamDevice::eCONN_RESULT>()), "result");
    QCOMPARE(states.count(), 2);
    QVERIFY(!pCam->isRetryPending());
    if (listening) {
        QVERIFY(server.waitForNewConnection(1000));
        QVERIFY(pCam->isConnected());
        QTest::qWait(20);
        QVERIFY(pCam->isConnected()); // idle but reachable
    }
    pCam->doDisconnect();
    QVERIFY(!pCam->isConnected());
}

// The camera closes the probe connection: the keep-alive makes it again and the camera stays; only a camera that
// takes no new connection is lost, reported as a change of state only.
void TestCamDevice::keepAliveReprobesClosedPeer()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto pCam = makeNetworkCamera(QStringLiteral("peer"), server.serverPort());
    ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
    pCam->connectNow();
    QCOMPARE(pCam->info.nConnState, 2);
    QVERIFY(pCam->info.bActive);
    QVERIFY(server.waitForNewConnection(1000));

    QSignalSpy devChanged(pPresenter, &ClVisualPresenter::devChanged);
    QSignalSpy disconnects(pPresenter, &ClVisualPresenter::disconnected);
    pPresenter->keepAlive();
    QCOMPARE(devChanged.count(), 0);

    // The camera closes the probe connection and still takes a new one: it is there.
    std::unique_ptr<QTcpSocket> pPeer(server.nextPendingConnection());
    pPeer->close();
    // The first keep-alive that sees the close makes the probe again.
    QTRY_VERIFY((pPresenter->keepAlive(), server.hasPendingConnections()));
    QCOMPARE(devChanged.count(), 0);
    QCOMPARE(pCam->info.nConnState, 2);
    pPeer.reset(server.nextPendingConnection());
    QVERIFY(pCam->isConnected());

    // Closed again by a camera that takes no new connection: lost.
    server.close();
    pPeer->close();
    QTRY_VERIFY(!pCam->isConnected());
    pPresenter->keepAlive();
    QCOMPARE(devChanged.count(), 1);
    QCOMPARE(disconnects.count(), 0);
    QCOMPARE(pCam->info.nConnState, 0);
    QVERIFY(!pCam->info.bAvailable);
    QVERIFY(!pCam->info.bActive);
    QVERIFY(pCam->info.bLost);
    pPresenter->keepAlive();
    QCOMPARE(devChanged.count(), 1);
}

// A sign of loss (a stream stopped, a request unanswered) while the old probe connection still looks open, as over
// a link gone quiet: the camera is probed afresh at once and asked for its options on the new connection. One that
// answers stays; one that refuses is lost at once, one that does not answer once the probe time-out has passed,
// whether its connection is never made or made and left without an answer (a camera whose firmware hangs, its
// system still completing connections); no keep-alive tick is waited for. The probe is settled once, whether its
// own time-out or a keep-alive tick past it finds the silence first.
void TestCamDevice::signOfLossLooksAtTheCameraNow_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<bool>("tickFirst");
    QTest::newRow("answers") << "answers" << false << false;
    QTest::newRow("refuses") << "refuses" << true << false;
    QTest::newRow("silent") << "silent" << true << false;
    QTest::newRow("silent, keep-alive looks first") << "silent" << true << true;
    QTest::newRow("connected, no answer") << "mute" << true << false;
    QTest::newRow("connected, no answer, keep-alive looks first") << "mute" << true << true;
}

void TestCamDevice::signOfLossLooksAtTheCameraNow()
{
    QFETCH(QString, peer);
    QFETCH(bool, lost);
    QFETCH(bool, tickFirst);
    const int nTimeoutMs = tickFirst ? 200 : ClCamDevice::kProbeTimeoutMs;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto pCam = makeNetworkCamera(QStringLiteral("quiet"), server.serverPort());
    pCam->setProbeTimeout(nTimeoutMs);
    pCam->connectNow();
    QCOMPARE(pCam->info.nConnState, 2);
    QVERIFY(server.waitForNewConnection(1000));
    std::unique_ptr<QTcpSocket> pOld(server.nextPendingConnection());
    std::unique_ptr<HungPort> pHung;
    if (peer == "refuses" || peer == "silent")
        server.close();
    if (peer == "silent") {
        pHung = std::make_unique<HungPort>();
        QVERIFY(pHung->port());
        pCam->setProbePort(pHung->port());
    }

    ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
    QSignalSpy devChanged(pPresenter, &ClVisualPresenter::devChanged);
    QSignalSpy settled(pCam.get(), &ClCamDevice::probeSettled);
    QElapsedTimer clock;
    clock.start();
    pPresenter->checkCamera();
    // The peer that takes the connection has it in the system's queue at once.
    std::unique_ptr<QTcpSocket> pNew;
    if (peer == "answers" || peer == "mute") {
        QTRY_VERIFY(server.hasPendingConnections());
        pNew.reset(server.nextPendingConnection());
        QTRY_VERIFY(pNew->bytesAvailable() > 0 && pNew->peek(64).contains("\r\n\r\n"));
        const QByteArray request = pNew->readAll();
        QVERIFY2(request.startsWith("OPTIONS rtsp://127.0.0.1/stream RTSP/1.0\r\n"), request.constData());
        QVERIFY2(request.contains("\r\nCSeq: 1\r\n"), request.constData());
        if (peer == "answers")
            pNew->write("RTSP/1.0 200 OK\r\nCSeq: 1\r\nPublic: OPTIONS, DESCRIBE\r\n\r\n");
    }
    if (tickFirst) {
        // The event loop is held past the time-out, so the keep-alive's tick comes before the probe's own timer.
        QTest::qSleep(nTimeoutMs + 20);
        pPresenter->keepAlive();
        QCOMPARE(pCam->info.nConnState, 0);
    }
    if (!lost) {
        QTRY_COMPARE(settled.count(), 1);
        QCoreApplication::processEvents(); // the keep-alive's look, queued
        QCOMPARE(devChanged.count(), 0);
        QCOMPARE(pCam->info.nConnState, 2);
        QVERIFY(pCam->isConnected());
        pCam->doDisconnect();
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, 0, 10000);
    QCOMPARE(devChanged.count(), 1);
    QVERIFY(pCam->info.bLost);
    QCOMPARE(settled.count(), 1);
    // The refusal is taken at once, the silence once the probe time-out has passed.
    if (peer == "refuses")
        QVERIFY2(clock.elapsed() < nTimeoutMs, qPrintable(QString::number(clock.elapsed())));
    else
        QVERIFY2(clock.elapsed() >= nTimeoutMs - 50, qPrintable(QString::number(clock.elapsed())));
    QCoreApplication::processEvents(); // the given-up probe's queued end settles nothing again
    QCOMPARE(settled.count(), 1);
    // Taken again, the camera is there: the failed probe is behind it.
    if (peer == "mute") {
        pCam->connectNow();
        QCOMPARE(pCam->info.nConnState, 2);
        QVERIFY(pCam->isConnected());
        pCam->doDisconnect();
    }
}

// Whatever the peer at the camera's address sends on the probe connection is not kept; the connection still
// tells when the peer leaves.
void TestCamDevice::probeKeepsNothingThePeerSends()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto pCam = makeNetworkCamera(QStringLiteral("chatty"), server.serverPort());
    pCam->connectNow();
    QCOMPARE(pCam->info.nConnState, 2);
    QVERIFY(server.waitForNewConnection(1000));
    std::unique_ptr<QTcpSocket> pPeer(server.nextPendingConnection());

    const qint64 llBefore = heapInUse();
    const qint64 llSent = 32 << 20;
    for (qint64 ll = 0; ll < llSent; ll += 1 << 20)
        pPeer->write(QByteArray(1 << 20, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(pPeer->bytesToWrite(), 0, 20000);
    QTest::qWait(50);
    QVERIFY2(heapInUse() - llBefore < llSent / 4, "the probe connection kept what the peer sent");
    QVERIFY(pCam->isConnected());

    server.close();
    pPeer->close();
    QTRY_VERIFY(!pCam->isConnected());
}

// A receiver of the keep-alive's change may connect another camera (it takes the presenter's lock).
void TestCamDevice::keepAliveReceiverMaySwitch()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QTcpServer otherServer;
    auto pLost = makeNetworkCamera(QStringLiteral("lost"), server.serverPort());
    auto pOther = makePresentCamera(QStringLiteral("other"), otherServer);
    pLost->connectNow();
    QVERIFY(server.waitForNewConnection(1000));

    // The receiver is in place before the peer leaves: the keep-alive's timer may be the one that notices.
    ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
    bool bSwitched = false;
    int nOtherStateAtSwitch = -1;
    QObject receiver;
    QObject::connect(pPresenter, &ClVisualPresenter::devChanged, &receiver, [&] {
        if (!bSwitched) {
            bSwitched = true;
            pOther->connect();
            nOtherStateAtSwitch = pOther->info.nConnState;
        }
    });
    server.close();
    delete server.nextPendingConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!pLost->isConnected(), 30000);
    pPresenter->keepAlive();
    QVERIFY(bSwitched);
    QCOMPARE(pPresenter->device(), pOther.get());
    QCOMPARE(nOtherStateAtSwitch, 1);
    QTRY_COMPARE_WITH_TIMEOUT(pOther->info.nConnState, 2, 30000);
}

// Switching from A (connected, current) to B: A's disconnection and state, then B's state 1, later B's state 2;
// the receivers see the record before the presenter marks active and lost.
void TestCamDevice::switchOrder()
{
    ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
    QTcpServer serverB;
    auto pA = makeCamera(QStringLiteral("A"), ClCamDevice::eLINK_UVC);
    auto pB = makePresentCamera(QStringLiteral("B"), serverB);

    // Receivers connected before the switch to A, as the hub's are.
    QStringList events;
    bool bRecording = false;
    auto record = [&](const char* pSignal) {
        ClCamDevice* pDev = pPresenter->device();
        if (!bRecording)
            return;
        events << QStringLiteral("%1 %2 %3 active=%4")
                      .arg(QLatin1String(pSignal), pDev->info.strName)
                      .arg(pDev->info.nConnState)
                      .arg(pDev->info.bActive);
    };
    // Gone with this function, also when a check fails.
    auto pReceiver = std::make_unique<QObject>();
    QObject::connect(pPresenter, &ClVisualPresenter::disconnected, pReceiver.get(), [&] { record("disconnected"); });
    QObject::connect(pPresenter, &ClVisualPresenter::devChanged, pReceiver.get(), [&] { record("devChanged"); });
    pA->connectNow();
    QVERIFY(pA->info.bActive);
    bRecording = true;
    pB->connect();
    QTRY_COMPARE_WITH_TIMEOUT(pB->info.nConnState, 2, 30000);
    pReceiver.reset();

    const QStringList expected = {
        QStringLiteral("disconnected A 0 active=1"),
        QStringLiteral("devChanged A 0 active=1"),
        QStringLiteral("devChanged B 1 active=0"),
        QStringLiteral("devChanged B 2 active=0"),
    };
    QCOMPARE(events, expected);
    QVERIFY(pB->info.bActive && !pB->info.bLost);
    QVERIFY(!pA->info.bActive && pA->info.bLost);

    // A's changes no longer reach the presenter.
    QSignalSpy devChanged(pPresenter, &ClVisualPresenter::devChanged);
    pA->doDisconnect();
    QCOMPARE(devChanged.count(), 0);
    pB->doDisconnect();
    QCOMPARE(devChanged.count(), 1);
}

void TestCamDevice::keepAliveTimerStartsOnce()
{
    ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
    auto pCam = makeCamera(QStringLiteral("timer"), ClCamDevice::eLINK_UVC);
    pCam->connectNow();
    QVERIFY(pPresenter->isKeepAliveRunning());
    QCOMPARE(pPresenter->keepAliveInterval(), 3000);
    QSignalSpy devChanged(pPresenter, &ClVisualPresenter::devChanged);
    pPresenter->switchDevice(pCam.get());
    pPresenter->switchDevice(pCam.get());
    pCam->doDisconnect();
    QCOMPARE(devChanged.count(), 1); // relays and handler made once, not once per call
}

void TestCamDevice::closeAndResolution()
{
    ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
    QTcpServer server;
    auto pCam = makePresentCamera(QStringLiteral("close"), server);
    pCam->connect();
    QSignalSpy disconnects(pPresenter, &ClVisualPresenter::disconnected);
    pPresenter->slotClose();
    QCOMPARE(disconnects.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, 2, 30000);

    QSignalSpy states(pCam.get(), &ClCamDevice::stateChanged);
    pPresenter->slotResolution(QStringLiteral("uvc"), QSize(1920, 1080));
    QCOMPARE(pCam->info.nConnState, 1);
    QCOMPARE(states.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, 2, 30000);

    pPresenter->slotClose();
    QCOMPARE(disconnects.count(), 1);
    QCOMPARE(pCam->info.nConnState, 0);
    QVERIFY(pCam->info.bLost);

    // Not active any more: connectOnly does nothing.
    pPresenter->slotResolution(QString(), QSize());
    QCOMPARE(pCam->info.nConnState, 0);
    QVERIFY(!pCam->isRetryPending());
}

QTEST_GUILESS_MAIN(TestCamDevice)
#include "tst_camdevice.moc"
