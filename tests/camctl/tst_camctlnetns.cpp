// The whole road of a network camera in the two network namespaces: discovered by the registry's scanners,
// connected, brought up to its RTSP address, ranged and zoomed over JSON-RPC, and taken down.
#include "CamCtlRig.h"
#include "ClCamScanner.h"
#include "ClDocCgiSetting.h"
#include "SimNetCamProcess.h"

#include <QtTest>

class TstCamCtlNetns : public QObject
{
    Q_OBJECT
private:
    CamCtlRig m_rig;
    SimNetCamProcess m_cam;
    QList<int> m_setupResults;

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
        QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED), 6000);
        QCOMPARE(m_setupResults, (QList<int>{-1, 1}));
        const QString address = "rtsp://" + SimNetCamProcess::cameraAddress() + "/stream";
        QCOMPARE(log.lines, QStringList{"sigStreamStart:" + address});
        QTRY_COMPARE(log.lines, (QStringList{"sigStreamStart:" + address, "sigQmlInit"}));

        // The camera-control view's singleton.
        ClCameraControl singleton;
        singleton.initialize();
        QCOMPARE(singleton.maxZoom(), 4095);
        QCOMPARE(singleton.maxIris(), 12);

        // The zoom slider reaches the camera as a JSON-RPC set.
        ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
        pCtl->slotRecvZoomChange(1234);
        QTRY_VERIFY(!pCgi->isBusy());
        QCOMPARE(m_cam.command("rpc get ZOOM.CURRENT"), QString("ok rpc get 1234"));
        const QString last = m_cam.command("rpc last");
        QVERIFY2(last.contains("\"method\":\"ZOOM\"") || last.contains("\"method\": \"ZOOM\""), qPrintable(last));
        QVERIFY2(last.contains("1234"), qPrintable(last));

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
};

QTEST_MAIN(TstCamCtlNetns)
#include "tst_camctlnetns.moc"
