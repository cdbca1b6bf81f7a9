#include "ClCamSetting.h"
#include "ClCgiRequestQueue.h"
#include "ClCurrentCamera.h"
#include "ClDocCgiSetting.h"
#include "SimNetCamProcess.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QtTest>

// The queue in front of the network back end, against the simulated network camera across the two network
// namespaces: what is asked while a request is out waits its turn and goes in the order asked, through the queue
// or the settings proxy alike; a knob's latest place replaces the one waiting; a request the camera has no form
// for holds none up; and nothing waits once the camera is gone.
class TstCgiRequestQueue : public QObject
{
    Q_OBJECT
private:
    SimNetCamProcess m_cam;
    ClDocCgiSetting* m_cgi = ClDocCgiSetting::getInstance();
    ClCgiRequestQueue* m_queue = ClCgiRequestQueue::getInstance();
    ClCamSetting* m_proxy = ClCamSetting::getInstance();

    int requests() { return m_cam.command("rpc count").section(' ', 2, 2).section('=', 1).toInt(); }
    // The last n requests the camera took, as "METHOD param | ...".
    QString recent(int n) { return m_cam.command(QStringLiteral("rpc recent %1").arg(n)).section(' ', 3); }
    bool settled() { return !m_cgi->isBusy() && m_queue->waiting() == 0; }

private slots:
    void initTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        QVERIFY(m_cam.start());
        const stSettingCameraInfo info{ClCurrentCamera::CONNECTED, ClCurrentCamera::TYPE_DOCCAM,
                                       ClCurrentCamera::LINK_NETWORK,
                                       QHostAddress(SimNetCamProcess::cameraAddress()).toIPv4Address()};
        ClCurrentCamera::setSource([info](stSettingCameraInfo* out) {
            *out = info;
            return true;
        });
        m_proxy->visualPresenterChanged();
        QCOMPARE(m_proxy->activeBackEnd(), static_cast<AbsCamSetting*>(m_cgi));
    }

    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000); }

    void cleanupTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            return;
        ClCurrentCamera::setSource([](stSettingCameraInfo*) { return false; });
        m_proxy->visualPresenterChanged();
        ClCurrentCamera::setSource(nullptr);
        QVERIFY(m_cam.stop());
    }

    // Each waiting request goes once the one before has been answered; the camera's noise setting, which a network
    // camera has no request for, goes nowhere and the next goes at once.
    void waitingGoInTheOrderAsked()
    {
        const int before = requests();
        QCOMPARE(m_queue->send(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT"), 0);
        QVERIFY(m_cgi->isBusy());
        QCOMPARE(m_queue->send(AbsCamSetting::ID_COLOR_MODE_SET, "Gray"), 0);
        QCOMPARE(m_queue->send(AbsCamSetting::ID_NOISE_SET, 3), 0);
        QCOMPARE(m_queue->send(AbsCamSetting::ID_SCENE_MODE_SET, "Document"), 0);
        QCOMPARE(m_queue->waiting(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
        QCOMPARE(requests() - before, 3);
        QCOMPARE(recent(3),
                 QString(R"(FRAMERATE {"GET":"CURRENT"} | MODESET {"COLOR":"Gray"} | MODESET {"SCENE":"Document"})"));
    }

    // A knob moved while the camera answers: of its places only the latest waits, behind what was asked since.
    void latestReplacesTheOneWaiting()
    {
        QCOMPARE(m_queue->send(AbsCamSetting::ID_ZOOM_GET, "ALL"), 0);
        QCOMPARE(m_queue->sendLatest(AbsCamSetting::ID_ZOOM_SET, 100), 0);
        QCOMPARE(m_queue->sendLatest(AbsCamSetting::ID_BRIGHTNESS_SET, 4), 0);
        QCOMPARE(m_queue->sendLatest(AbsCamSetting::ID_ZOOM_SET, 200), 0);
        QCOMPARE(m_queue->send(AbsCamSetting::ID_FOCUS_ACTION, "AF"), 0);
        QCOMPARE(m_queue->sendLatest(AbsCamSetting::ID_ZOOM_SET, 300), 0);
        QCOMPARE(m_queue->waiting(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
        QCOMPARE(recent(4),
                 QString(R"(ZOOM {"GET":"ALL"} | BRIGHTNESS {"SET":4} | FOCUS {"ACTION":"AF"} | )"
                         R"(ZOOM {"SET":300})"));
        QCOMPARE(m_cam.command("rpc get ZOOM.CURRENT"), QString("ok rpc get 300"));
    }

    // The settings proxy asks a network camera through the queue: a request asked while another is out is kept,
    // never refused, and each is answered in turn.
    void proxyAsksThroughTheQueue()
    {
        QSignalSpy gets(m_proxy, &AbsCamSetting::onGetResultRecv);
        QSignalSpy sets(m_proxy, &AbsCamSetting::onSetResultRecv);
        QCOMPARE(m_proxy->read(AbsCamSetting::ID_RESOLUTION_GET, "LIST"), 0);
        QCOMPARE(m_proxy->write(AbsCamSetting::ID_ROTATE_SET, 90), 0);
        QCOMPARE(m_proxy->read(AbsCamSetting::ID_ROTATE_GET, QVariant()), 0);
        QCOMPARE(m_queue->waiting(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(gets.count() + sets.count(), 3, 30000);
        QCOMPARE(gets.at(0).at(1).toUInt(), quint32(AbsCamSetting::ID_RESOLUTION_GET));
        QCOMPARE(sets.at(0).at(1).toUInt(), quint32(AbsCamSetting::ID_ROTATE_SET));
        QCOMPARE(gets.at(1).at(1).toUInt(), quint32(AbsCamSetting::ID_ROTATE_GET));
        QCOMPARE(gets.at(1).at(3).toInt(), 90);
    }

    // The camera is gone while requests wait: they are forgotten, none reaches the camera when it is back, and
    // nothing is kept while it is away.
    void nothingWaitsWithoutTheCamera()
    {
        const int before = requests();
        QCOMPARE(m_queue->send(AbsCamSetting::ID_QUALITY_GET, "CURRENT"), 0);
        QCOMPARE(m_queue->send(AbsCamSetting::ID_QUALITY_SET, "LOW"), 0);
        QCOMPARE(m_queue->send(AbsCamSetting::ID_ROTATE_SET, 180), 0);
        m_cgi->teardown();
        QCOMPARE(m_queue->waiting(), 0);
        QCOMPARE(m_queue->send(AbsCamSetting::ID_ROTATE_SET, 270), -1);
        QCOMPARE(m_queue->waiting(), 0);
        m_cgi->setup();
        QCOMPARE(m_queue->send(AbsCamSetting::ID_FRAMERATE_GET, "CURRENT"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
        QCOMPARE(recent(1), QString(R"(FRAMERATE {"GET":"CURRENT"})"));
        QVERIFY(requests() - before <= 2);
        QCOMPARE(m_cam.command("rpc get ROTATE.CURRENT"), QString("ok rpc get 90"));
    }
};

QTEST_GUILESS_MAIN(TstCgiRequestQueue)
#include "tst_cgirequestqueue.moc"
