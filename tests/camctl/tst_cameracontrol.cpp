// Live zoom, iris and autofocus on the UVC, network and vendor-USB paths, the range properties and the QML
// singleton "CamCtlCtrl".
#include "CamCtlRig.h"
#include "ClDocCgiSetting.h"
#include "ClUsbDriverForPM4.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

namespace {

// Unit and control identifiers, used as pairs with the unit first, for the simulated UVC camera's
// setControl, removeControl, current and logFor. kSetCur is matched against a logged request's
// bRequest to keep only the writes.
constexpr int kCT = 1;
constexpr int kPU = 2;
constexpr int kZoom = 11;
constexpr int kFocusAuto = 8;
constexpr int kBrightness = 2;
constexpr uint8_t kSetCur = 0x01;

// Zoom and iris values in the order the data tables list them: initial, minimum and maximum for
// zoom, then the same three for iris.
struct Ranges
{
    int initZoom, minZoom, maxZoom, initIris, minIris, maxIris;
};

// Reads all six getters at once, so that a whole result can be compared with one table row in a
// single QCOMPARE.
Ranges rangesOf(const ClCameraControl& ctl)
{
    return {ctl.initZoom(), ctl.minZoom(), ctl.maxZoom(), ctl.initIris(), ctl.minIris(), ctl.maxIris()};
}

QList<int> listOf(const Ranges& r)
{
    return {r.initZoom, r.minZoom, r.maxZoom, r.initIris, r.minIris, r.maxIris};
}

} // namespace

class TstCameraControl : public QObject
{
    Q_OBJECT
private:
    // Shared by every test function. cleanup resets it, so each function sets up its own current
    // camera.
    CamCtlRig m_rig;

    // The network settings back end. Tests read its disconnect flag to tell whether a camera
    // answered, and its busy flag to tell whether a request is still outstanding.
    static ClDocCgiSetting* cgi() { return ClDocCgiSetting::getInstance(); }

    // A connected network camera on loopback, with the settings proxy's back end set up for it.
    void networkCamera()
    {
        m_rig.makeCurrent(0, "TAVO DC-NET1@127.0.0.1", 2, 0, "127.0.0.1");
        // Makes the settings proxy pick its back end for the camera just made current. The two
        // checks then require a connected, idle back end before the control under test acts.
        ClCamSetting::getInstance()->visualPresenterChanged();
        QVERIFY(!cgi()->isDisconnect());
        QVERIFY(!cgi()->isBusy());
    }

    void uvcCamera(const QString& id)
    {
        m_rig.makeCurrent(1, id);
        ClCamSetting::getInstance()->visualPresenterChanged();
        // setup() answers 0 on the UVC path, while vendorAutofocus shows 2 on the vendor-USB path.
        // The log is cleared so that a test sees only requests made after setup.
        QCOMPARE(CamCtlRig::ctl()->setup(), 0);
        m_rig.uvc->clearLog();
    }

private slots:
    void initTestCase() { QVERIFY(m_rig.setUp()); }
    // Qt Test runs this after every test function, so no current camera or simulated state carries
    // over.
    void cleanup() { m_rig.reset(); }

    // clang-format off
    void uvcRanges_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("flatZoom");
        QTest::addColumn<bool>("noBrightness");
        QTest::addColumn<QList<int>>("ranges");
        // Each row gives the camera id, whether zoom is made flat, whether brightness is removed,
        // and the six expected values. An initial value of -1 marks a control that is absent, flat
        // or unanswered: the no-zoom row keeps 0 and 0 as its span, and the flat row keeps 5 and
        // 5.
        QTest::newRow("YV-6") << "/dev/video2:09a10022" << false << false << QList<int>{100, 100, 400, 0, -64, 64};
        QTest::newRow("NZ-4 has no zoom") << "/dev/video2:09a10021" << false << false
                                          << QList<int>{-1, 0, 0, 0, -64, 64};
        QTest::newRow("zoom minimum equals maximum") << "/dev/video2:09a10022" << true << false
                                                     << QList<int>{-1, 5, 5, 0, -64, 64};
        QTest::newRow("brightness does not answer") << "/dev/video2:09a10020" << false << true
                                                    << QList<int>{100, 100, 400, -1, 0, 0};
    }
    // clang-format on

    void uvcRanges()
    {
        QFETCH(QString, id);
        QFETCH(bool, flatZoom);
        QFETCH(bool, noBrightness);
        QFETCH(QList<int>, ranges);
        // Both changes are made on the simulated camera before it is made current and set up.
        if (flatZoom)
            m_rig.uvc->setControl(kCT, kZoom, 2, 5, 5, 5, 5);
        if (noBrightness)
            m_rig.uvc->removeControl(kPU, kBrightness);
        uvcCamera(id);
        // A separate object from CamCtlRig::ctl(); its initialize() fills the six values compared
        // below.
        ClCameraControl singleton;
        singleton.initialize();
        QCOMPARE(listOf(rangesOf(singleton)), ranges);
        // No zoom request at all for the camera without zoom.
        if (id.endsWith("0021"))
            QVERIFY(m_rig.uvc->logFor(kCT, kZoom).isEmpty());
    }

    void uvcControls()
    {
        uvcCamera("/dev/video2:09a10022");
        networkCamera(); // a network back end as well: the UVC camera still wins
        // Making the UVC camera current again after the network camera has been set up. The
        // closing !isBusy check shows that no control sent a network request.
        uvcCamera("/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        // A zoom of 250 lies inside the 100 to 400 range this camera reports, and it arrives
        // unchanged as the zoom control's current value.
        pCtl->slotRecvZoomChange(250);
        QCOMPARE(m_rig.uvc->current(kCT, kZoom), 250);
        // The iris slot drives the brightness control, and -7 inside -64 to 64 is stored as given.
        pCtl->slotRecvIrisChange(QVariant(-7));
        QCOMPARE(m_rig.uvc->current(kPU, kBrightness, true), -7);
        m_rig.uvc->clearLog();
        // Autofocus writes the auto-focus control twice, 0 then 1, switching it off and back on.
        // The loop drops reads from the log and keeps only the one-byte SET_CUR payloads.
        pCtl->slotRecvAfChange(0);
        const auto focusAuto = m_rig.uvc->logFor(kCT, kFocusAuto);
        QVector<QByteArray> sets;
        for (const auto& req : focusAuto) {
            if (req.bRequest == kSetCur)
                sets << req.data;
        }
        QCOMPARE(sets, (QVector<QByteArray>{QByteArray(1, '\0'), QByteArray(1, '\1')}));
        // Freeze and rotate do nothing.
        m_rig.uvc->clearLog();
        pCtl->slotRecvFreezeChange(1);
        pCtl->slotRecvRotateChange(1);
        QVERIFY(m_rig.uvc->log().isEmpty());
        QVERIFY(!cgi()->isBusy());
    }

    void networkControls()
    {
        networkCamera();
        ClCameraControl singleton;
        singleton.initialize();
        // Before any reply, the network path reports 0 as the initial zoom and iris, with spans 0
        // to 4095 and 0 to 12, and marks neither value as known.
        QCOMPARE(listOf(rangesOf(singleton)), (QList<int>{0, 0, 4095, 0, 0, 12}));
        QVERIFY(!singleton.zoomKnown() && !singleton.irisKnown());
        QVERIFY(cgi()->isBusy()); // the camera is asked where it stands
        ClCameraControl* pCtl = CamCtlRig::ctl();
        // All three slots share one signature taking a QVariant, as a list of member pointers
        // requires. The proxy is told of the presenter again before each call, and the back end
        // must be busy after each one.
        for (auto slot : {&ClCameraControl::slotRecvZoomChange, &ClCameraControl::slotRecvIrisChange,
                          &ClCameraControl::slotRecvAfChange}) {
            ClCamSetting::getInstance()->visualPresenterChanged();
            (pCtl->*slot)(QVariant(12));
            QVERIFY(cgi()->isBusy());
        }
    }

    void networkBackEndWithoutCamera()
    {
        // Made current with arguments that differ from networkCamera's, this camera leaves the
        // back end disconnected.
        m_rig.makeCurrent(0, "TAVO DC-NET1@127.0.0.1", 1, 0, "127.0.0.1");
        ClCamSetting::getInstance()->visualPresenterChanged();
        QVERIFY(cgi()->isDisconnect());
        ClCameraControl singleton;
        singleton.initialize();
        // With no camera to ask, both initial values are -2 rather than the -1 of an absent UVC
        // control, and every span is 0.
        QCOMPARE(listOf(rangesOf(singleton)), (QList<int>{-2, 0, 0, -2, 0, 0}));
        ClCameraControl* pCtl = CamCtlRig::ctl();
        pCtl->slotRecvZoomChange(1);
        pCtl->slotRecvIrisChange(1);
        pCtl->slotRecvAfChange(0);
        // No slot sends anything while the back end is disconnected.
        QVERIFY(!cgi()->isBusy());
    }

    // clang-format off
    void networkReplies_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<uint>("result");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<int>>("ranges");
        QTest::addColumn<bool>("brightnessAsked");
        // The values initialize() gives before any reply. A row expecting these shows a reply that
        // was ignored.
        const QList<int> before{0, 0, 4095, 0, 0, 12};
        // Identifier 31 answers zoom and 34 answers brightness, as the row names show. Only an
        // accepted zoom answer is followed by the brightness question, which leaves the back end
        // busy.
        QTest::newRow("zoom") << 31u << 0u << QVariant("120 0 4095") << QList<int>{120, 0, 4095, 0, 0, 12} << true;
        QTest::newRow("brightness") << 34u << 0u << QVariant("6 1 12") << QList<int>{0, 0, 4095, 6, 1, 12} << false;
        QTest::newRow("negative numbers") << 31u << 0u << QVariant("-5 -10 10") << QList<int>{-5, -10, 10, 0, 0, 12}
                                          << true;
        // A non-zero result code discards the value even though its text is well formed.
        QTest::newRow("failed zoom") << 31u << 3u << QVariant("120 0 4095") << before << false;
        QTest::newRow("other identifier") << 42u << 0u << QVariant("1 2 3") << before << false;
        // A reply must be exactly three integers separated by single blanks, each fitting in an
        // int. Each of the following rows breaks one rule, and any break leaves all six values as
        // they were.
        QTest::newRow("two numbers") << 31u << 0u << QVariant("120 0") << before << false;
        QTest::newRow("four numbers") << 31u << 0u << QVariant("120 0 4095 1") << before << false;
        QTest::newRow("double blank") << 31u << 0u << QVariant("120  0 4095") << before << false;
        QTest::newRow("not numbers") << 34u << 0u << QVariant("6 0 x") << before << false;
        QTest::newRow("sign only") << 34u << 0u << QVariant("- 0 12") << before << false;
        QTest::newRow("too large") << 31u << 0u << QVariant("99999999999 0 1") << before << false;
        QTest::newRow("empty") << 31u << 0u << QVariant() << before << false;
    }
    // clang-format on

    void networkReplies()
    {
        QFETCH(uint, id);
        QFETCH(uint, result);
        QFETCH(QVariant, value);
        QFETCH(QList<int>, ranges);
        QFETCH(bool, brightnessAsked);
        networkCamera();
        ClCameraControl singleton;
        singleton.initialize();
        // The camera's own answer to the zoom question first (nothing listens on loopback's port 80).
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), 10000);
        QSignalSpy values(&singleton, &ClCameraControl::valuesChanged);
        // The reply is emitted through the proxy's signal, the same way the back end delivers one.
        emit ClCamSetting::getInstance()->onGetResultRecv(7, id, result, value);
        QCOMPARE(listOf(rangesOf(singleton)), ranges);
        QCOMPARE(cgi()->isBusy(), brightnessAsked);
        // For the zoom row the list starts with 120 and differs from the defaults, so changed is
        // true. That row expects one valuesChanged, zoomKnown true and irisKnown false. A row
        // equal to the defaults expects no signal and neither flag.
        const bool changed = ranges != QList<int>({0, 0, 4095, 0, 0, 12});
        QCOMPARE(values.count(), changed ? 1 : 0);
        QCOMPARE(singleton.zoomKnown(), id == 31 && values.count() == 1);
        QCOMPARE(singleton.irisKnown(), id == 34 && values.count() == 1);
    }

    void setReplyIsNoRange()
    {
        networkCamera();
        ClCameraControl singleton;
        singleton.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(!cgi()->isBusy(), 10000); // the camera's own answer to the zoom question
        // A set reply for the zoom identifier carries no range. The values stay at their defaults,
        // and no further question is sent.
        emit ClCamSetting::getInstance()->onSetResultRecv(3, 31, 0);
        QCOMPARE(listOf(rangesOf(singleton)), (QList<int>{0, 0, 4095, 0, 0, 12}));
        QVERIFY(!cgi()->isBusy());
    }

    // The view hears of a changed camera once the settings proxy has picked or dropped its back end, even when
    // its own receiver was connected before the proxy's.
    void reachableFollowsTheBackEnd()
    {
        ClCameraControl singleton;
        singleton.initialize();
        // The rig records the lambda's value at each emission of the given signal. The expected
        // list asks for exactly two changes: reachable, then not.
        QCOMPARE(m_rig.reachableAcrossALoss(&singleton, &ClCameraControl::reachableChanged,
                                            [&singleton] { return singleton.cameraReachable(); }),
                 (QList<bool>{true, false}));
    }

    // The bar's singleton as its engine makes it hears of every change from the first connection on, before the
    // bar is ever brought up.
    void qmlSingletonFollowsTheBackEndFromTheStart()
    {
        ClCameraControl::registerQmlType();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The URI and the type name are those registerQmlType() provides. Property ctl hands the
        // engine's instance back to C++.
        component.setData("import QtQml 2.0\nimport tavo.CamCtlCtrl 1.0\nQtObject { property var ctl: CamCtlCtrl }",
                          QUrl());
        std::unique_ptr<QObject> pRoot(component.create());
        auto* pSingleton = qobject_cast<ClCameraControl*>(qvariant_cast<QObject*>(pRoot->property("ctl")));
        QVERIFY(pSingleton);
        QCOMPARE(m_rig.reachableAcrossALoss(pSingleton, &ClCameraControl::reachableChanged,
                                            [pSingleton] { return pSingleton->cameraReachable(); }),
                 (QList<bool>{true, false}));
    }

    void initializeTwiceConnectsOnce()
    {
        networkCamera();
        ClCameraControl singleton;
        singleton.initialize();
        singleton.initialize();
        ClCamSetting* pProxy = ClCamSetting::getInstance();
        // disconnect() removes one matching connection and returns true only if one existed. True
        // then false therefore proves that two initialize() calls left exactly one connection per
        // signal.
        QVERIFY(disconnect(pProxy, &AbsCamSetting::onGetResultRecv, &singleton, &ClCameraControl::slotResponseCmd));
        QVERIFY(!disconnect(pProxy, &AbsCamSetting::onGetResultRecv, &singleton, &ClCameraControl::slotResponseCmd));
        QVERIFY(disconnect(pProxy, &AbsCamSetting::onSetResultRecv, &singleton, &ClCameraControl::slotSetResponseCmd));
        QVERIFY(!disconnect(pProxy, &AbsCamSetting::onSetResultRecv, &singleton, &ClCameraControl::slotSetResponseCmd));
    }

    void vendorAutofocus()
    {
        SimUsbBus bus;
        auto pCamera = SimModelV1::makeQ3zx(0x0015);
        bus.attach(pCamera);
        m_rig.makeCurrent(2, "09a10015");
        ClCamSetting::getInstance()->visualPresenterChanged();
        ClCameraControl* pCtl = CamCtlRig::ctl();
        // setup() answers 2 on the vendor-USB path. The driver is handed the local simulated bus
        // before the device is opened, and the camera's log is cleared after opening.
        QCOMPARE(pCtl->setup(), 2);
        ClUsbDriverForPM4* pDriver = pCtl->getUsbInstance();
        pDriver->setUsbBackend(&bus);
        QCOMPARE(pDriver->openDevice(0x09A10015, QStringLiteral("09a10015")), 0);
        pCamera->clearLog();
        QSignalSpy errors(pDriver, &ClUsbDriver::sigErrorNormal);

        pCtl->slotRecvZoomChange(5);
        pCtl->slotRecvIrisChange(5);
        // Zoom and iris send nothing to this camera.
        QVERIFY(pCamera->transfers().isEmpty());
        // Autofocus reaches the vendor camera as one outgoing block followed by one incoming
        // block, with no error signal.
        pCtl->slotRecvAfChange(0);
        const auto transfers = pCamera->transfers();
        QCOMPARE(transfers.size(), 2); // one request block, one reply block
        QVERIFY(!transfers.at(0).isIn());
        QVERIFY(transfers.at(1).isIn());
        QCOMPARE(errors.count(), 0);

        // A singleton sees no camera to range.
        ClCameraControl singleton;
        singleton.initialize();
        // The same -2 as on a disconnected network back end.
        QCOMPARE(singleton.initZoom(), -2);
        // Closed before the local bus goes out of scope, since the driver still holds a pointer to
        // it.
        pDriver->closeDevice(0x09A10015);
    }

    void qmlSingleton()
    {
        networkCamera();
        QCOMPARE(ClCameraControl::registerQmlType() >= 0, true);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.0\n"
                          "import tavo.CamCtlCtrl 1.0\n"
                          "QtObject {\n"
                          "  property var ctl: CamCtlCtrl\n"
                          "  function ranges() {\n"
                          "    CamCtlCtrl.initialize();\n"
                          "    return [CamCtlCtrl.initZoom, CamCtlCtrl.minZoom, CamCtlCtrl.maxZoom,\n"
                          "            CamCtlCtrl.initIris, CamCtlCtrl.minIris, CamCtlCtrl.maxIris];\n"
                          "  }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> pRoot(component.create());
        QVERIFY2(pRoot, qPrintable(component.errorString()));
        QVariant ranges;
        // ranges() calls initialize() on the engine's instance and reads its six properties. They
        // match the network defaults because networkCamera ran first.
        QVERIFY(QMetaObject::invokeMethod(pRoot.get(), "ranges", Q_RETURN_ARG(QVariant, ranges)));
        QCOMPARE(ranges.toList(), (QVariantList{0, 0, 4095, 0, 0, 12}));
        auto* pSingleton = qvariant_cast<QObject*>(pRoot->property("ctl"));
        QVERIFY(qobject_cast<ClCameraControl*>(pSingleton));
        // The engine's instance is a separate, parentless object rather than the one getInstance()
        // returns.
        QVERIFY(pSingleton != ClCameraControl::getInstance());
        QCOMPARE(pSingleton->parent(), nullptr);
        // Read-only properties.
        QVERIFY(!pSingleton->setProperty("initZoom", 5));
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order, with
// initTestCase first and cleanup after each test function.
QTEST_MAIN(TstCameraControl)
#include "tst_cameracontrol.moc"
