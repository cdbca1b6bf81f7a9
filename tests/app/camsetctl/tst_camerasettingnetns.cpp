// The camera-setting panel's controller on a network camera: the simulated camera in the namespace harness
// answers the resolution and frame-rate chain over JSON-RPC, and Apply sends the chosen resolution or rate.
#include "CamCtlRig.h"
#include "ClCameraSetting.h"
#include "ClDocCgiSetting.h"
#include "SimNetCamProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
        // The text name and the last argument both use the simulated camera's address, so the
        // controller's requests go to the camera started in initTestCase.
        m_rig.makeCurrent(0, "TAVO DC-NET1@" + SimNetCamProcess::cameraAddress(), 2, 0,
                          SimNetCamProcess::cameraAddress());
        // The setting singleton is told the presenter changed, so it picks up the camera that
        // makeCurrent just set; the check below then expects the CGI layer to see it as connected.
        ClCamSetting::getInstance()->visualPresenterChanged();
        QVERIFY(!cgi()->isDisconnect());
    }

private slots:
    void initTestCase()
    {
        // Outside the harness the whole class is skipped, so the rig is never set up and the
        // camera never started.
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        QVERIFY(m_rig.setUp());
        QVERIFY(m_cam.start({"--value1", "TAVO", "--value2", "DC-NET1"}));
    }

    void cleanup()
    {
        // Waits for any request still in flight to finish before the rig is reset, so a late reply
        // cannot land in the next test.
        QTRY_VERIFY(!cgi()->isBusy());
        m_rig.reset();
    }

    void cleanupTestCase()
    {
        // Repeats the harness check because, when initTestCase skipped, no camera process was
        // started and there is nothing to stop.
        if (SimNetCamProcess::inHarness())
            QVERIFY(m_cam.stop());
    }

    // Resolution list, current resolution, current frame rate: then the panel may show its values.
    void initializeRunsTheNetworkChain()
    {
        // The camera's values are set before connecting, so the chain started by initialize reads
        // them on its first pass.
        QCOMPARE(m_cam.command("rpc set RESOLUTION.LIST 1920x1080/1280x720"), QString("ok rpc set"));
        QCOMPARE(m_cam.command("rpc set FRAMERATE.CURRENT 15"), QString("ok rpc set"));
        connectCamera();
        // Request count taken before initialize, so the comparison at the end proves the chain
        // actually talked to the camera.
        const QString before = m_cam.command("rpc count");
        ClCameraSetting s;
        s.initialize();
        // Right after initialize the panel is not yet complete, so the chain runs asynchronously
        // and finishes only when its last reply arrives.
        QVERIFY(!s.compinit());
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        // The last request must name FRAMERATE, the final step of the resolution-then-frame-rate
        // chain.
        QVERIFY2(m_cam.command("rpc last").contains("FRAMERATE"), qPrintable(m_cam.command("rpc last")));
        QVERIFY(m_cam.command("rpc count") != before);
    }

    // The panel offers the resolutions the camera lists and its current frame rate, with its current choices
    // selected. Rows: the bits of VGA 0, 720P 2, 1080P 6; 15fps 0, 30fps 1.
    // clang-format off
    void networkOffer_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("bitResolution");
        QTest::addColumn<int>("selResIndex");
        QTest::addColumn<int>("bitFrameRate");
        // 0x44 is bits 2 and 6, so 720P and 1080P are offered; the expected index counts offered
        // entries from the lowest bit, so the current 1080P is index 1 and 720P would be 0.
        QTest::newRow("commas")           << "1920x1080,1280x720"     << "1920x1080" << "30"    << 0x44 << 1 << 0x2;
        QTest::newRow("slashes")          << "1920x1080/1280x720"     << "1280x720"  << "15"    << 0x44 << 0 << 0x1;
        // A rate written with a "fps" suffix is expected to be read the same as a bare "30".
        QTest::newRow("one entry")        << "1280x720"               << "1280x720"  << "30fps" << 0x04 << 0 << 0x2;
        // Only 640x480 maps to a known size, giving bit 0 (VGA) alone; 800x600 and 1x1 are
        // dropped.
        QTest::newRow("unknown sizes out")<< "800x600,640x480,1x1"    << "640x480"   << "30"    << 0x01 << 0 << 0x2;
        // A rate of 5 matches no known rate, so no frame-rate bit is set.
        QTest::newRow("rate not offered") << "1920x1080,1280x720"     << "1280x720"  << "5"     << 0x44 << 0 << 0x0;
    }
    // clang-format on

    void networkOffer()
    {
        QFETCH(QString, list);
        QFETCH(QString, current);
        QFETCH(QString, rate);
        QFETCH(int, bitResolution);
        QFETCH(int, selResIndex);
        QFETCH(int, bitFrameRate);
        QCOMPARE(m_cam.command("rpc set RESOLUTION.LIST " + list), QString("ok rpc set"));
        QCOMPARE(m_cam.command("rpc set RESOLUTION.CURRENT " + current), QString("ok rpc set"));
        QCOMPARE(m_cam.command("rpc set FRAMERATE.CURRENT " + rate), QString("ok rpc set"));
        connectCamera();
        ClCameraSetting s;
        s.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        QCOMPARE(s.bitResolution(), bitResolution);
        QCOMPARE(s.selResIndex(), selResIndex);
        QCOMPARE(s.bitFrameRate(), bitFrameRate);
        // Every row expects index 0, because the camera reports at most one current rate.
        QCOMPARE(s.selFraIndex(), 0);
        // Another resolution chosen in the panel keeps the camera's frame rate on offer.
        s.setResolution("720P");
        // Changing the resolution rebuilds the offer; the next check expects the camera's
        // frame-rate bits to come back unchanged.
        s.slotChangeResolution();
        QCOMPARE(s.bitFrameRate(), bitFrameRate);
    }

    // Each colour, scene and priority button sends one well-formed request that the camera takes.
    // clang-format off
    void modeButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("params");
        QTest::newRow("Normal")                 << "color"    << "enaBtn1" << 46 << R"({"COLOR":"Normal"})";
        QTest::newRow("Gray")                   << "color"    << "enaBtn2" << 46 << R"({"COLOR":"Gray"})";
        QTest::newRow("Negative")               << "color"    << "enaBtn3" << 46 << R"({"COLOR":"Negative"})";
        QTest::newRow("Black And White")        << "color"    << "enaBtn4" << 46 << R"({"COLOR":"Black-and-White"})";
        QTest::newRow("scene Document")         << "scene"    << "enaBtn2" << 47 << R"({"SCENE":"Document"})";
        QTest::newRow("Image Quality Priority") << "priority" << "enaBtn2" << 48 << R"({"PRIORITY":"Image Quality Priority"})";
    }
    // clang-format on

    void modeButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(int, id);
        QFETCH(QString, params);
        connectCamera();
        ClCameraSetting s;
        s.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        // Spies on the singleton's result signal; argument 1 is compared with the row's id and
        // argument 2 must be 0.
        QSignalSpy results(ClCamSetting::getInstance(), &AbsCamSetting::onSetResultRecv);
        const QString before = m_cam.command("rpc count");
        if (kind == "color")
            s.slotRecvColorModeClicked(button);
        else if (kind == "scene")
            s.slotRecvSceneModeClicked(button);
        else
            s.slotRecvPriorityModeClicked(button);
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(1).toUInt(), quint32(id));
        QCOMPARE(results.at(0).at(2).toUInt(), 0u); // the camera took it
        // Drops the 12-character reply prefix ("ok rpc last " is 12 characters), leaving the JSON
        // request the camera received.
        const QString last = m_cam.command("rpc last").mid(12);
        const QJsonObject sent = QJsonDocument::fromJson(last.toUtf8()).object();
        QCOMPARE(sent.value("method").toString(), QString("MODESET"));
        // Compares the first element of params, re-serialised compactly, so the check does not
        // depend on the sender's spacing.
        QCOMPARE(QString::fromUtf8(
                     QJsonDocument(sent.value("params").toArray().at(0).toObject()).toJson(QJsonDocument::Compact)),
                 params);
        // Also checks the raw text, so the exact spacing of "method" and "params" on the wire is
        // held fixed as well.
        QVERIFY2(last.contains("\"method\": \"MODESET\", \"params\": [" + params + "]"), qPrintable(last));
        // bad=0 means the camera counted no malformed request.
        QVERIFY(m_cam.command("rpc count").endsWith("bad=0"));
        QVERIFY(m_cam.command("rpc count") != before);
    }

    // A camera that never answers keeps the panel waiting.
    void silentCameraKeepsThePanelWaiting()
    {
        connectCamera();
        // A short timeout, applied by setup, so several timeouts pass inside the wait below.
        cgi()->setTimeoutMs(500);
        cgi()->setup();
        QCOMPARE(m_cam.command("rpc drop"), QString("ok rpc drop"));
        ClCameraSetting s;
        s.initialize();
        // 1500 ms covers three 500 ms timeouts; the panel must still be incomplete, so a timeout
        // does not mark it complete.
        QTest::qWait(1500);
        QVERIFY(!s.compinit());
        // Restores normal answering and the default timeout so later tests talk to a responsive
        // camera.
        QCOMPARE(m_cam.command("rpc normal"), QString("ok rpc normal"));
        cgi()->setTimeoutMs(ClDocCgiSetting::kDefaultTimeoutMs);
    }

    void applyResolution()
    {
        connectCamera();
        ClCameraSetting s;
        s.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(s.compinit(), 10000);
        // Counts reconnect requests raised by Apply.
        QSignalSpy reconnect(&s, &ClCameraSetting::sigReconnect);
        s.setResolution("720P");
        s.setFramerate("30fps");
        s.slotRecvApplyPushButton();
        // One reconnect is emitted during the Apply call itself, before the requests finish.
        QCOMPARE(reconnect.count(), 1);
        QTRY_VERIFY(!cgi()->isBusy());
        // The camera's current resolution must now read back as 720P.
        QCOMPARE(m_cam.command("rpc get RESOLUTION.CURRENT"), QString("ok rpc get 720P"));
        // Apply also stores the frame rate in the local settings; for 30fps the stored value is
        // 333333.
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
        // Only the frame rate was chosen, so the camera's frame rate is what changes here.
        QCOMPARE(m_cam.command("rpc get FRAMERATE.CURRENT"), QString("ok rpc get 18fps"));
        // A second reconnect follows later; the wait allows up to 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(reconnect.count(), 2, 20000);
        // For 18fps the stored value is 555555.
        QCOMPARE(ClSetting().getValue("env/uvc_framerate").toLongLong(), 555555LL);
    }
};

// Builds the application and runs initTestCase, each test with cleanup after it, then
// cleanupTestCase.
QTEST_MAIN(TstCameraSettingNetns)
#include "tst_camerasettingnetns.moc"
