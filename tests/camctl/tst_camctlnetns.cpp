// The whole road of a network camera in the two network namespaces: discovered by the registry's scanners,
// connected, brought up to its RTSP address, ranged and zoomed over JSON-RPC, and taken down; and the keep-alive
// of a connected camera whose probe connection the camera closes.
#include "CamCtlRig.h"
#include "ClCamScanner.h"
#include "ClDocCgiSetting.h"
#include "SimNetCamProcess.h"

#include <QtTest>

namespace {

QStringList g_log;

void keepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log << text;
}

bool logHas(const QString& text)
{
    for (const QString& line : qAsConst(g_log)) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

class TstCamCtlNetns : public QObject
{
    Q_OBJECT
private:
    CamCtlRig m_rig;
    SimNetCamProcess m_cam;
    QList<int> m_setupResults;

    // A field of the camera's status line, such as "accepted".
    int camStatus(const QString& field)
    {
        const QStringList parts = m_cam.command("status").split(' ');
        for (const QString& part : parts) {
            if (part.startsWith(field + '='))
                return part.section('=', 1).toInt();
        }
        return -1;
    }

    static int requests(SimNetCamProcess& cam)
    {
        return cam.command("rpc count").section(' ', 2, 2).section('=', 1).toInt();
    }

    static ClCamDevice* discovered(const QString& strLabel)
    {
        for (ClCamDevice* pCam : ClCamScanner::getInstance()->m_camList) {
            if (pCam->info.strLabel == strLabel)
                return pCam;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        QVERIFY(m_rig.setUp());
        QVERIFY(m_cam.start({"--value1", "TAVO", "--value2", "DC-NET1"}));
        // The receivers of the current camera's changes, in the hub's order.
        ClVisualPresenter* pPresenter = ClVisualPresenter::getInstance();
        connect(pPresenter, &ClVisualPresenter::devChanged, ClCamSetting::getInstance(),
                &ClCamSetting::visualPresenterChanged);
        connect(pPresenter, &ClVisualPresenter::devChanged, this,
                [this] { m_setupResults << ClCameraControl::getInstance()->setup(); });
        connect(pPresenter, &ClVisualPresenter::disconnected, ClCameraControl::getInstance(),
                &ClCameraControl::teardown);
    }

    void cleanupTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            return;
        ClCamScanner::getInstance()->stopScan();
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
        ClCamScanner::getInstance()->clear();
        QVERIFY(m_cam.stop());
    }

    void discoveredConnectedBroughtUpAndZoomed()
    {
        ClCamScanner* pRegistry = ClCamScanner::getInstance();
        pRegistry->initialize();
        pRegistry->startScan();
        QTRY_VERIFY_WITH_TIMEOUT(discovered("DC-NET1"), 10000);
        ClCamDevice* pCam = discovered("DC-NET1");
        pRegistry->stopScan();

        ClCameraControl* pCtl = CamCtlRig::ctl();
        CamCtlSignalLog log(pCtl);
        pCam->connect();
        QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED), 20000);
        QCOMPARE(m_setupResults, (QList<int>{-1, 1}));
        const QString address = "rtsp://" + SimNetCamProcess::cameraAddress() + "/stream";
        QCOMPARE(log.lines, QStringList{"sigStreamStart:" + address});
        QTRY_COMPARE(log.lines, (QStringList{"sigStreamStart:" + address, "sigQmlInit"}));

        // The camera-control view's singleton.
        ClCameraControl singleton;
        singleton.initialize();
        QCOMPARE(singleton.maxZoom(), 4095);
        QCOMPARE(singleton.maxIris(), 12);

        // The zoom slider reaches the camera as a JSON-RPC set, in its turn after the zoom query out and before the
        // brightness query that the query's answer asks for.
        ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
        pCtl->slotRecvZoomChange(1234);
        QTRY_VERIFY(!pCgi->isBusy());
        QCOMPARE(m_cam.command("rpc get ZOOM.CURRENT"), QString("ok rpc get 1234"));
        QCOMPARE(m_cam.command("rpc recent 3"),
                 QString(R"(ok rpc recent ZOOM {"GET":"ALL"} | ZOOM {"SET":1234} | BRIGHTNESS {"GET":"ALL"})"));

        // The iris slider.
        pCtl->slotRecvIrisChange(9);
        QTRY_VERIFY(!pCgi->isBusy());
        QCOMPARE(m_cam.command("rpc get BRIGHTNESS.CURRENT"), QString("ok rpc get 9"));

        // A zoom query answers the range and asks for the brightness, whose answer ranges the iris.
        QCOMPARE(ClCamSetting::getInstance()->read(AbsCamSetting::ID_ZOOM_GET, QStringLiteral("ALL")) >= 0, true);
        QTRY_COMPARE(singleton.initZoom(), 1234);
        QCOMPARE(singleton.minZoom(), 0);
        QCOMPARE(singleton.maxZoom(), 4095);
        QTRY_COMPARE(singleton.initIris(), 9);
        QCOMPARE(singleton.minIris(), 0);
        QCOMPARE(singleton.maxIris(), 12);
        QVERIFY(m_cam.command("rpc last").contains("BRIGHTNESS"));

        // The autofocus button.
        QTRY_VERIFY(!pCgi->isBusy());
        pCtl->slotRecvAfChange(0);
        QTRY_VERIFY(!pCgi->isBusy());
        QVERIFY2(m_cam.command("rpc last").contains("FOCUS"), qPrintable(m_cam.command("rpc last")));

        // Loss of the camera: the live picture's address is cleared.
        log.lines.clear();
        pCam->doDisconnect();
        QCOMPARE(log.lines, QStringList{"sigStreamStart:"});
    }

    // A knob dragged across the range sends a value for every step while the camera takes one request at a
    // time: the camera ends where the knob ends, zoom and brightness alike, and an autofocus press in between
    // still goes.
    void draggedKnobEndsWhereTheKnobEnds()
    {
        QCOMPARE(m_cam.command("probe accept"), QString("ok probe"));
        ClCamDevice cam;
        cam.info.nCamType = ClCamDevice::eTYPE_DOCCAM;
        cam.info.nLink = ClCamDevice::eLINK_NETWORK;
        cam.info.strId = cam.info.strName = QStringLiteral("DC-NET1");
        cam.info.ulIpv4 = QHostAddress(SimNetCamProcess::cameraAddress()).toIPv4Address();
        cam.info.bAvailable = true;
        auto restore = qScopeGuard([&cam] {
            cam.doDisconnect();
            ClVisualPresenter::getInstance()->switchDevice(nullptr);
            ClCamSetting::getInstance()->visualPresenterChanged();
        });
        cam.connectNow();
        ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
        QVERIFY(!pCgi->isDisconnect());
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(m_cam.command("rpc set FOCUS.ACTION none"), QString("ok rpc set"));
        QTRY_VERIFY(!pCgi->isBusy());
        const int before = requests(m_cam);
        for (int v = 1; v <= 40; ++v) {
            pCtl->slotRecvZoomChange(v * 100);
            pCtl->slotRecvIrisChange(v % 13);
        }
        pCtl->slotRecvAfChange(0);
        // Each waiting control goes as the request before it ends: the back end is first seen free once the
        // first zoom and the latest zoom, iris and autofocus have all been answered.
        int answeredWhenFree = -1;
        QTimer everyTurn;
        everyTurn.setInterval(0);
        connect(&everyTurn, &QTimer::timeout, this, [&] {
            if (pCgi->isBusy())
                return;
            answeredWhenFree = requests(m_cam) - before;
            everyTurn.stop();
        });
        everyTurn.start();
        QTRY_VERIFY_WITH_TIMEOUT(answeredWhenFree >= 0, 10000);
        QCOMPARE(answeredWhenFree, 4);
        QTRY_COMPARE_WITH_TIMEOUT(m_cam.command("rpc get ZOOM.CURRENT"), QString("ok rpc get 4000"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_cam.command("rpc get BRIGHTNESS.CURRENT"), QString("ok rpc get 1"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_cam.command("rpc get FOCUS.ACTION"), QString("ok rpc get AF"), 10000);
    }

    // The camera closes the idle probe connection (as an RTSP server closes a control connection without a
    // session): the probe is made again and the camera stays connected, its controls reaching it after every
    // close. A camera that refuses the new probe, or leaves it unanswered, is lost.
    // clang-format off
    void probeClosedByTheCamera_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("lost");
        QTest::newRow("idle close, camera there") << "idle 1000" << false;
        QTest::newRow("camera refuses")           << "refuse"    << true;
        QTest::newRow("camera does not answer")   << "hang"      << true;
    }
    // clang-format on

    void probeClosedByTheCamera()
    {
        QFETCH(QString, mode);
        QFETCH(bool, lost);
        const bool idle = mode.startsWith("idle");
        QCOMPARE(m_cam.command(idle ? "probe " + mode : QString("probe accept")), QString("ok probe"));
        ClCamDevice cam;
        cam.info.nCamType = ClCamDevice::eTYPE_DOCCAM;
        cam.info.nLink = ClCamDevice::eLINK_NETWORK;
        cam.info.strId = cam.info.strName = cam.info.strLabel = QStringLiteral("DC-NET1");
        cam.info.ulIpv4 = QHostAddress(SimNetCamProcess::cameraAddress()).toIPv4Address();
        cam.info.bAvailable = true;
        const int firstAccepted = camStatus("accepted");
        auto restore = qScopeGuard([this, &cam] {
            qInstallMessageHandler(nullptr);
            m_cam.command("probe accept");
            cam.doDisconnect();
            ClVisualPresenter::getInstance()->switchDevice(nullptr);
            ClCamSetting::getInstance()->visualPresenterChanged();
        });
        cam.connectNow();
        QCOMPARE(cam.info.nConnState, int(ClCamDevice::eSTATE_CONNECTED));
        QTRY_COMPARE(camStatus("accepted"), firstAccepted + 1);
        QVERIFY(!ClDocCgiSetting::getInstance()->isDisconnect());
        ClCameraControl* pCtl = CamCtlRig::ctl();
        ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
        QTRY_VERIFY(!pCgi->isBusy());
        g_log.clear();
        qInstallMessageHandler(keepLog);

        // A look at the camera never waits for it: the window stays responsive whatever the camera does.
        qint64 slowestLookMs = 0;
        auto look = [&cam, &slowestLookMs] {
            QElapsedTimer clock;
            clock.start();
            cam.isConnected();
            slowestLookMs = qMax(slowestLookMs, clock.elapsed());
            return true;
        };

        // Two closes in a row, each followed by the keep-alive's look at the camera.
        for (int round = 1; round <= (lost ? 1 : 2); ++round) {
            const int accepted = camStatus("accepted");
            if (idle)
                QTRY_COMPARE_WITH_TIMEOUT(camStatus("idleclosed"), round, 15000);
            else
                m_cam.command("probe " + mode);
            // The next keep-alive tick makes the probe again, or finds the camera gone.
            QTRY_VERIFY_WITH_TIMEOUT(
                look() && (camStatus("accepted") > accepted || cam.info.nConnState != ClCamDevice::eSTATE_CONNECTED),
                15000);
            // A look that waited for the camera would take the probe's whole 3 s time-out.
            QVERIFY2(slowestLookMs < 1500, qPrintable(QString("a look took %1 ms").arg(slowestLookMs)));
            if (lost)
                break;
            QCOMPARE(cam.info.nConnState, int(ClCamDevice::eSTATE_CONNECTED));
            QVERIFY(cam.info.bAvailable);
            QVERIFY(!pCgi->isDisconnect());
            // A zoom press after the close reaches the camera.
            const int before = requests(m_cam);
            pCtl->slotRecvZoomChange(100 * round);
            QTRY_VERIFY(!pCgi->isBusy());
            QCOMPARE(requests(m_cam), before + 1);
            QCOMPARE(m_cam.command("rpc get ZOOM.CURRENT"), QString("ok rpc get %1").arg(100 * round));
        }
        QCOMPARE(logHas("KeepAlive fail"), lost);
        if (lost) {
            QTRY_COMPARE(cam.info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
            QVERIFY(!cam.info.bAvailable);
            QVERIFY(cam.info.bLost);
            QVERIFY(pCgi->isDisconnect());
            // The controls cannot reach it, and say so: nothing is sent.
            const int before = requests(m_cam);
            QVERIFY(!pCtl->cameraReachable());
            pCtl->slotRecvZoomChange(321);
            QCOMPARE(requests(m_cam), before);
        } else {
            QVERIFY(pCtl->cameraReachable());
        }
    }
};

QTEST_MAIN(TstCamCtlNetns)
#include "tst_camctlnetns.moc"
