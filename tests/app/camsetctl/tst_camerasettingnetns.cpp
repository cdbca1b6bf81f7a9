// The camera-setting panel's controller on a network camera: the simulated camera in the namespace harness
// answers the resolution and frame-rate chain over JSON-RPC, and Apply sends the chosen resolution or rate.
#include "CamCtlRig.h"
#include "ClCameraSetting.h"
#include "ClDocCgiSetting.h"
#include "SimNetCamProcess.h"

#include <QSignalSpy>
#include <QtTest>

class TstCameraSettingNetns : public QObject
{
    Q_OBJECT
private:
    CamCtlRig m_rig;
    SimNetCamProcess m_cam;

    static ClDocCgiSetting* cgi() { return ClDocCgiSetting::getInstance(); }

    void connectCamera()
    {
        m_rig.makeCurrent(0, "TAVO DC-NET1@" + SimNetCamProcess::cameraAddress(), 2, 0,
                          SimNetCamProcess::cameraAddress());
        ClCamSetting::getInstance()->visualPresenterChanged();
        QVERIFY(!cgi()->isDisconnect());
    }

private slots:
    void initTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        QVERIFY(m_rig.setUp());
        QVERIFY(m_cam.start({"--value1", "TAVO", "--value2", "DC-NET1"}));
    }

    void cleanup()
    {
        QTRY_VERIFY(!cgi()->isBusy());
        m_rig.reset();
    }

    void cleanupTestCase()
    {
        if (SimNetCamProcess::inHarness())
            QVERIFY(m_cam.stop());
    }

    // Resolution list, current resolution, current frame rate: then the panel may show its values.
    void initializeRunsTheNetworkChain()
    {
        QCOMPARE(m_cam.command("rpc set RESOLUTION.LIST 1920x1080/1280x720"), QString("ok rpc set"));
        QCOMPARE(m_cam.command("rpc set FRAMERATE.CURRENT 15"), QString("ok rpc set"));
        connectCamera();
        const QString before = m_cam.command("rpc count");
        ClCameraSetting s;
        s.initialize();
        QVERIFY(!s.compinit());
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        QVERIFY2(m_cam.command("rpc last").contains("FRAMERATE"), qPrintable(m_cam.command("rpc last")));
        QVERIFY(m_cam.command("rpc count") != before);
    }

    // A camera that never answers keeps the panel waiting.
    void silentCameraKeepsThePanelWaiting()
    {
        connectCamera();
        cgi()->setTimeoutMs(500);
        cgi()->setup();
        QCOMPARE(m_cam.command("rpc drop"), QString("ok rpc drop"));
        ClCameraSetting s;
        s.initialize();
        QTest::qWait(1500);
        QVERIFY(!s.compinit());
        QCOMPARE(m_cam.command("rpc normal"), QString("ok rpc normal"));
        cgi()->setTimeoutMs(ClDocCgiSetting::kDefaultTimeoutMs);
    }

    void applyResolution()
    {
        connectCamera();
        ClCameraSetting s;
        s.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        QSignalSpy reconnect(&s, &ClCameraSetting::sigReconnect);
        s.setResolution("720P");
        s.setFramerate("30fps");
        s.slotRecvApplyPushButton();
        QCOMPARE(reconnect.count(), 1);
        QTRY_VERIFY(!cgi()->isBusy());
        QCOMPARE(m_cam.command("rpc get RESOLUTION.CURRENT"), QString("ok rpc get 720P"));
        QCOMPARE(ClSetting().getValue("env/uvc_framerate").toLongLong(), 333333LL);
    }

    // Only a frame rate chosen: it is sent, and the camera is reconnected once more a second later.
    void applyFrameRateOnly()
    {
        connectCamera();
        ClCameraSetting s;
        s.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        QSignalSpy reconnect(&s, &ClCameraSetting::sigReconnect);
        s.setFramerate("18fps");
        s.slotRecvApplyPushButton();
        QCOMPARE(reconnect.count(), 1);
        QTRY_VERIFY(!cgi()->isBusy());
        QCOMPARE(m_cam.command("rpc get FRAMERATE.CURRENT"), QString("ok rpc get 18fps"));
        QTRY_COMPARE_WITH_TIMEOUT(reconnect.count(), 2, 3000);
        QCOMPARE(ClSetting().getValue("env/uvc_framerate").toLongLong(), 555555LL);
    }
};

QTEST_MAIN(TstCameraSettingNetns)
#include "tst_camerasettingnetns.moc"
