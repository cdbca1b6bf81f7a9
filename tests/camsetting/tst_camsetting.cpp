/*
 * Tests the settings proxy: which back end it makes active for the current camera's connection
 * state, type and link, how a switch tears the old one down, and that results reach the GUI thread
 * once each. A lambda installed in initTestCase returns the fields in m_bHasCamera and m_info, and
 * choose rewrites them and tells the proxy to re-read. initTestCase first checks the default
 * presenter source and then replaces it. choiceThroughThePresenter swaps the presenter source in
 * and then restores the lambda, and cleanupTestCase drops the back end and clears the source.
 */
#include "ClCamDevice.h"
#include "ClCamSetting.h"
#include "ClCamSettingFactory.h"
#include "ClCurrentCamera.h"
#include "ClDocCgiSetting.h"
#include "ClDocTvusbSetting.h"
#include "ClDocUvcSetting.h"
#include "ClVisualPresenter.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// The settings proxy: its choice of back end by the current camera's type and link, and the relay of
// results to the GUI thread.
class TstCamSetting : public QObject
{
    Q_OBJECT
private:
    // Returned by the installed source; choose is their only writer.
    bool m_bHasCamera = false;
    stSettingCameraInfo m_info;
    // The proxy singleton lives across tests, so a back end left active by one test carries into
    // the next.
    ClCamSetting* m_proxy = ClCamSetting::getInstance();

    void choose(bool hasCamera, int connect, int type, int link)
    {
        m_bHasCamera = hasCamera;
        // The fields in order are connect, type, link and the address 0xC0000202u; the proxy
        // learns of the change only through visualPresenterChanged.
        m_info = stSettingCameraInfo{connect, type, link, 0xC0000202u};
        m_proxy->visualPresenterChanged();
    }

    // Without a source installed the settings read the viewer's current camera.
    void presenterIsTheDefaultSource()
    {
        stSettingCameraInfo info;
        // Before any device is switched in, the default source reports no camera.
        QVERIFY(!ClCurrentCamera::current(&info));
        ClCamDevice device;
        device.info.nConnState = ClCamDevice::eSTATE_CONNECTING;
        device.info.nCamType = ClCamDevice::eTYPE_WEBCAM;
        device.info.nLink = ClCamDevice::eLINK_UVC;
        device.info.ulIpv4 = 0x7F000001u;
        ClVisualPresenter::getInstance()->switchDevice(&device);
        QVERIFY(ClCurrentCamera::current(&info));
        // Each enum arrives as its int: connecting, webcam and UVC are all 1, and the address
        // arrives as the same 32-bit value.
        QCOMPARE(info.nConnect, 1);
        QCOMPARE(info.nType, 1);
        QCOMPARE(info.nLink, 1);
        QCOMPARE(info.nIpv4, 0x7F000001u);
        // Switched back to null before the local device goes out of scope.
        ClVisualPresenter::getInstance()->switchDevice(nullptr);
        QVERIFY(!ClCurrentCamera::current(&info));
    }

private slots:
    void initTestCase()
    {
        presenterIsTheDefaultSource();
        // A failed check inside the helper returns only from the helper, so this return keeps
        // initTestCase from installing the source.
        if (QTest::currentTestFailed())
            return;
        ClCurrentCamera::setSource([this](stSettingCameraInfo* info) {
            *info = m_info;
            return m_bHasCamera;
        });
    }

    void factoryKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QObject*>("expect");
        // Keys must match exactly: capitals, a trailing blank and empty all give null, and std_cam
        // has no back end instance.
        QTest::newRow("doc_cgi") << "doc_cgi" << static_cast<QObject*>(ClDocCgiSetting::getInstance());
        QTest::newRow("q27_cam") << "q27_cam" << static_cast<QObject*>(ClDocTvusbSetting::getInstance());
        QTest::newRow("doc_uvc") << "doc_uvc" << static_cast<QObject*>(ClDocUvcSetting::getInstance());
        QTest::newRow("std_cam") << "std_cam" << static_cast<QObject*>(nullptr);
        QTest::newRow("capitals") << "DOC_UVC" << static_cast<QObject*>(nullptr);
        QTest::newRow("capital cgi") << "Doc_cgi" << static_cast<QObject*>(nullptr);
        QTest::newRow("blank") << "doc_cgi " << static_cast<QObject*>(nullptr);
        QTest::newRow("empty") << "" << static_cast<QObject*>(nullptr);
    }

    void factoryKeys()
    {
        QFETCH(QString, key);
        QFETCH(QObject*, expect);
        QCOMPARE(static_cast<QObject*>(ClCamSettingFactory::getInstance(key)), expect);
    }

    void choiceByTypeAndLink_data()
    {
        QTest::addColumn<bool>("hasCamera");
        QTest::addColumn<int>("connect");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("key");

        // connect: 0 not connected, 1 connecting, 2 connected. type: 0 document camera, 1 webcam,
        // 2 unclassified. link: 0 network, 1 UVC, 2 vendor USB, 3 none. An empty key means no back
        // end.
        QTest::newRow("no camera") << false << 2 << 0 << 0 << "";
        QTest::newRow("not connected") << true << 0 << 0 << 0 << "";
        QTest::newRow("connecting") << true << 1 << 0 << 0 << "";
        QTest::newRow("network doc cam") << true << 2 << 0 << 0 << "doc_cgi";
        QTest::newRow("uvc doc cam") << true << 2 << 0 << 1 << "doc_uvc";
        QTest::newRow("vendor usb doc cam") << true << 2 << 0 << 2 << "q27_cam";
        QTest::newRow("doc cam without link") << true << 2 << 0 << 3 << "";
        QTest::newRow("webcam on usb") << true << 2 << 1 << 1 << "std_cam";
        QTest::newRow("webcam on network") << true << 2 << 1 << 0 << "std_cam";
        QTest::newRow("unclassified") << true << 2 << 2 << 1 << "";
    }

    void choiceByTypeAndLink()
    {
        QFETCH(bool, hasCamera);
        QFETCH(int, connect);
        QFETCH(int, type);
        QFETCH(int, link);
        QFETCH(QString, key);

        // backEndKey is checked only on connected rows; for the others the empty key follows from
        // the state, not from type and link.
        if (hasCamera && connect == 2)
            QCOMPARE(ClCamSetting::backEndKey(type, link), key);
        choose(hasCamera, connect, type, link);
        // std_cam is a non-empty key but the factory returns null for it, so the webcam rows also
        // expect no back end.
        AbsCamSetting* expect = key.isEmpty() ? nullptr : ClCamSettingFactory::getInstance(key);
        QCOMPARE(m_proxy->activeBackEnd(), expect);
        if (key == "doc_cgi")
            QVERIFY(!ClDocCgiSetting::getInstance()->isDisconnect());
        if (key == "q27_cam")
            QVERIFY(ClDocTvusbSetting::getInstance()->isConnected());
        if (key == "doc_uvc")
            QVERIFY(ClDocUvcSetting::getInstance()->isConnected());
        // Going back to no camera after each row leaves no back end active for the next.
        choose(false, 0, 0, 0);
        QCOMPARE(m_proxy->activeBackEnd(), static_cast<AbsCamSetting*>(nullptr));
    }

    // clang-format off
    void choiceThroughThePresenter_data()
    {
        choiceByTypeAndLink_data();
    }
    // clang-format on

    // The same choice when the real current-camera object announces the camera, as in the viewer.
    void choiceThroughThePresenter()
    {
        QFETCH(bool, hasCamera);
        QFETCH(int, connect);
        QFETCH(int, type);
        QFETCH(int, link);
        QFETCH(QString, key);

        // The real presenter-based source; the lambda is put back at the end.
        ClCurrentCamera::setSource(&ClCurrentCamera::presenterCamera);
        ClVisualPresenter* presenter = ClVisualPresenter::getInstance();
        // The test wires devChanged to the proxy itself and removes the connection before the
        // local device dies.
        auto relay =
            QObject::connect(presenter, &ClVisualPresenter::devChanged, m_proxy, &ClCamSetting::visualPresenterChanged);
        ClCamDevice device;
        device.info.nConnState = connect;
        device.info.nCamType = type;
        device.info.nLink = link;
        device.info.ulIpv4 = 0x7F000001u; // loopback: the keep-alive never probes another host
        presenter->switchDevice(hasCamera ? &device : nullptr);
        // A present device announces through its own stateChanged; with none, devChanged is
        // emitted on the presenter directly.
        if (hasCamera)
            emit device.stateChanged();
        else
            emit presenter->devChanged();
        AbsCamSetting* expect = key.isEmpty() ? nullptr : ClCamSettingFactory::getInstance(key);
        QCOMPARE(m_proxy->activeBackEnd(), expect);

        // A disconnected state, once announced, must leave no back end active.
        device.info.nConnState = ClCamDevice::eSTATE_DISCONNECTED;
        emit device.stateChanged();
        QCOMPARE(m_proxy->activeBackEnd(), static_cast<AbsCamSetting*>(nullptr));
        presenter->switchDevice(nullptr);
        QObject::disconnect(relay);
        ClCurrentCamera::setSource([this](stSettingCameraInfo* info) {
            *info = m_info;
            return m_bHasCamera;
        });
    }

    void withoutBackEndNothingHappens()
    {
        // The connecting state selects no back end: read and write return 0, and no result signal
        // arrives within 50 ms.
        choose(true, 1, 0, 0);
        QSignalSpy get(m_proxy, &AbsCamSetting::onGetResultRecv);
        QSignalSpy set(m_proxy, &AbsCamSetting::onSetResultRecv);
        QCOMPARE(m_proxy->read(AbsCamSetting::ID_RESOLUTION_GET, "LIST"), 0);
        QCOMPARE(m_proxy->write(AbsCamSetting::ID_RESOLUTION_SET, "720P"), 0);
        m_proxy->setup();
        m_proxy->teardown();
        QTest::qWait(50);
        QCOMPARE(get.count() + set.count(), 0);
    }

    void changingKindTearsTheOldBackEndDown()
    {
        choose(true, 2, 0, 0);
        QVERIFY(!ClDocCgiSetting::getInstance()->isDisconnect());
        // Network to vendor USB disconnects the CGI back end and connects the USB one; the next
        // switch back reverses both.
        choose(true, 2, 0, 2);
        QVERIFY(ClDocCgiSetting::getInstance()->isDisconnect());
        QVERIFY(ClDocTvusbSetting::getInstance()->isConnected());
        choose(true, 2, 0, 0);
        QVERIFY(!ClDocTvusbSetting::getInstance()->isConnected());
        QVERIFY(!ClDocCgiSetting::getInstance()->isDisconnect());
        choose(false, 0, 0, 0);
        QVERIFY(ClDocCgiSetting::getInstance()->isDisconnect());
    }

    // The same back end set up twice still delivers each result once, on the GUI thread, although the
    // worker emits it on a pool thread.
    void resultsOnceOnTheGuiThread()
    {
        ClDocTvusbSetting* usb = ClDocTvusbSetting::getInstance();
        int driver = 0;
        // A local int's address and an id let the USB back end connect. Both are cleared, and the
        // worker awaited, at the end.
        usb->setUvcInstance(&driver, 0x09a10027);
        choose(true, 2, 0, 2);
        // Choosing the same camera twice sets the back end up twice, which must not double result
        // delivery.
        choose(true, 2, 0, 2);
        QList<QThread*> threads;
        auto c = connect(m_proxy, &AbsCamSetting::onSetResultRecv, this,
                         [&](quint32, quint32, quint32) { threads << QThread::currentThread(); });
        QSignalSpy set(m_proxy, &AbsCamSetting::onSetResultRecv);
        QCOMPARE(m_proxy->write(AbsCamSetting::ID_FOCUS_ACTION, "AF"), 1);
        QTRY_COMPARE(set.count(), 1);
        QTest::qWait(50);
        QCOMPARE(set.count(), 1);
        // The arguments are the sequence 1, the focus action's identifier 37 and result 0.
        QCOMPARE(set.at(0), (QList<QVariant>{1u, 37u, 0u}));
        // The lambda records the thread it runs on; a single entry equal to the test thread shows
        // the result was relayed to the GUI thread.
        QCOMPARE(threads, QList<QThread*>{QThread::currentThread()});
        disconnect(c);
        choose(false, 0, 0, 0);
        usb->setUvcInstance(nullptr, 0);
        usb->waitForWorker();
    }

    void cleanupTestCase()
    {
        // Leaves the proxy with no back end before the source is cleared.
        choose(false, 0, 0, 0);
        ClCurrentCamera::setSource(nullptr);
    }
};

// QTEST_GUILESS_MAIN runs on a QCoreApplication, as no widgets are used.
QTEST_GUILESS_MAIN(TstCamSetting)
#include "tst_camsetting.moc"
