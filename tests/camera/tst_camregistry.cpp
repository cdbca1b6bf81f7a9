/*
 * Exercises the camera registry singleton (ClCamScanner) through its entry points: webcamScanned,
 * docCamScanned, slotReqConnect, addDev, addCamera, removeCam and the scan controls. Each emitted
 * signal is recorded as one word in m_events, so a test can compare the exact sequence a call
 * produced. initTestCase replaces the USB scanner's default camera list with a FakeCameraList and
 * clears its probe factory before anything scans. cleanup stops scanning, clears the registry and
 * flushes deferred deletes after every test, so each test starts with an empty list, no pending
 * frees and no recorded events. Other tests cover the scanner factory, the id filters and the
 * scanning flags.
 */
#include "AbsCamScanner.h"
#include "ClCamDevice.h"
#include "ClCamFilter.h"
#include "ClCamScanner.h"
#include "ClCamScannerFactory.h"
#include "ClCommonWebcamFilter.h"
#include "ClDocCamFilter.h"
#include "ClUsbCamScanner.h"
#include "ClVisualPresenter.h"
#include "FakeCameraList.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds a heap camera shaped like a fresh scan result: the id doubles as the name, it is marked
// available, and it was last seen now unless a time is given. The tests hand it to the registry,
// which either lists it, or merges it into a held camera and frees it.
ClCamDevice* newCamera(const QString& strId, int nLink, const QDateTime& dtSeen = QDateTime::currentDateTime())
{
    auto* pCam = new ClCamDevice;
    pCam->info.strId = strId;
    pCam->info.strName = strId;
    pCam->info.nLink = nLink;
    pCam->info.bAvailable = true;
    pCam->info.dtLastSeen = dtSeen;
    return pCam;
}

// Reduces a camera list to its ids, so a whole order can be checked with one QCOMPARE.
QStringList ids(const QList<ClCamDevice*>& cameras)
{
    QStringList list;
    for (ClCamDevice* pCam : cameras)
        list << pCam->info.strId;
    return list;
}

void runDeferredDeletes()
{
    // Delivers pending DeferredDelete events without running an event loop. Objects queued by
    // deleteLater are destroyed here, so a QPointer guard can be checked right after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestCamRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void beforeInitialize();
    void factory();
    void filters_data();
    void filters();
    void displayOrderAndSignals();
    void webcamClassification_data();
    void webcamClassification();
    void knownIdRenewsHeldCamera();
    void reqConnectSignals();
    void removeCamByIdAndTime();
    void droppedCameraFreedWhenUnused();
    void receiversMayReenter();
    void scanningFlags();
    void addDevReplacesMapEntry();

private:
    QStringList m_events;
    // The registry is a process-wide singleton, so its state would carry from one test to the next
    // if cleanup did not reset it.
    ClCamScanner* m_pRegistry = ClCamScanner::getInstance();
};

void TestCamRegistry::initTestCase()
{
    // Must run before any scan, so that USB scanner passes read the fake list instead of the
    // cameras on this machine.
    ClUsbCamScanner::setDefaultCameraList(std::make_shared<FakeCameraList>());
    // No vendor-USB probe: the registry's tests never look at the real bus.
    ClUsbCamScanner::setDefaultProbeFactory({});
    // Each signal appends one word. Tests join the words with spaces and compare the result, so
    // both the emission order and the number of emissions matter.
    connect(m_pRegistry, &ClCamScanner::sigCamListChanged, this, [this] { m_events << QStringLiteral("changed"); });
    connect(m_pRegistry, &ClCamScanner::sigCamListUpdated, this, [this] { m_events << QStringLiteral("updated"); });
    connect(m_pRegistry, &ClCamScanner::sigReqConnect, this,
            [this](ClCamDevice* pCam) { m_events << QStringLiteral("req ") + pCam->info.strId; });
}

void TestCamRegistry::cleanup()
{
    // Scanning is stopped before the clear, so a running scan cannot refill the list that is about
    // to be emptied.
    m_pRegistry->stopScan();
    m_pRegistry->clear();
    // Flushes the deletes that this test queued, so the next test's QPointer guards and dropped
    // counts see none of them.
    runDeferredDeletes();
    m_events.clear();
}

void TestCamRegistry::beforeInitialize()
{
    ClCamDevice cam;
    cam.info.strId = QStringLiteral("/dev/video0:09a10022");
    cam.info.nLink = ClCamDevice::eLINK_UVC;
    QVERIFY(!m_pRegistry->exist(&cam));
    // Casts the integers 0 through 3 to scanner types. Each of those four values must report not
    // scanning before any scan has started.
    for (int nType = 0; nType <= 3; ++nType)
        QVERIFY(!m_pRegistry->isScanning(ClCamScannerFactory::eSCANNER_TYPE(nType)));
    QVERIFY(!cam.isConnected());
}

void TestCamRegistry::factory()
{
    ClCamScannerFactory factory;
    // The factory returns a new scanner for each call, and unique_ptr frees it here. eALL and an
    // out-of-range type must give null.
    std::unique_ptr<AbsCamScanner> pWebcam(factory.getInstance(ClCamScannerFactory::eWEBCAM));
    std::unique_ptr<AbsCamScanner> pDocCam(factory.getInstance(ClCamScannerFactory::eUSB_DOCCAM));
    QVERIFY(pWebcam && pDocCam);
    QCOMPARE(pWebcam->name(), QStringLiteral("WebCam Scanner"));
    QCOMPARE(pDocCam->name(), QStringLiteral("TAVO UVC Scanner"));
    QVERIFY(pWebcam.get() != pDocCam.get());
    QVERIFY(!factory.getInstance(ClCamScannerFactory::eALL));
    QVERIFY(!factory.getInstance(ClCamScannerFactory::eSCANNER_TYPE(-1)));
}

// clang-format off
void TestCamRegistry::filters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("docCam");
    // Thirteen product ids under the vendor key 09a1 that the doc-cam filter must accept. A name
    // is a device path, a colon, then four vendor hex digits and four product hex digits.
    for (const char* pProduct : {"0022", "0021", "0020", "001f", "001d", "001b", "0019", "0015", "0013", "0012",
                                 "000f", "000e", "0008"}) {
        QTest::newRow(pProduct) << QStringLiteral("/dev/video0:09a1%1").arg(QLatin1String(pProduct)) << true;
    }
    // Hex case must not matter, and an eight-digit key without any path must also be accepted.
    QTest::newRow("upper-case hex") << QStringLiteral("/dev/video3:09A10022") << true;
    QTest::newRow("vendor key alone") << QStringLiteral("09a1001d") << true;
    QTest::newRow("webcam") << QStringLiteral("/dev/video2:046d0825") << false;
    // The neighbouring products 0023 and 0000 must be rejected, so the filter checks the product
    // as well as the vendor.
    QTest::newRow("unlisted product 0023") << QStringLiteral("/dev/video2:09a10023") << false;
    QTest::newRow("unlisted product 0000") << QStringLiteral("/dev/video2:09a10000") << false;
    QTest::newRow("not on USB") << QStringLiteral("/dev/video9:00000000") << false;
    QTest::newRow("empty") << QString() << false;
}
// clang-format on

void TestCamRegistry::filters()
{
    QFETCH(QString, name);
    QFETCH(bool, docCam);
    // The doc-cam and common-webcam filters put every name, including the empty one, on exactly
    // one side. The base ClCamFilter accepts all names.
    QCOMPARE(ClDocCamFilter().filter(name), docCam);
    QCOMPARE(ClCommonWebcamFilter().filter(name), !docCam);
    QVERIFY(ClCamFilter().filter(name));
}

// Arrivals W1, N1, U1, N2, U2, W2 give U2, U1, N1, N2, W1, W2.
void TestCamRegistry::displayOrderAndSignals()
{
    struct Arrival
    {
        const char* pId;
        int nLink;
        bool bWebcam;
        const char* pEvents;
    };
    // Each row lists the events its arrival must raise. The USB arrivals emit "changed" then
    // "updated", while the network arrivals emit only "updated", whichever entry point they go
    // through.
    const Arrival arrivals[] = {
        {"/dev/video0:046d0825", ClCamDevice::eLINK_UVC, true, "changed updated"},
        {"N1", ClCamDevice::eLINK_NETWORK, false, "updated"},
        {"/dev/video2:09a10022", ClCamDevice::eLINK_UVC, false, "changed updated"},
        {"N2", ClCamDevice::eLINK_NETWORK, false, "updated"},
        {"09a1001d", ClCamDevice::eLINK_VENDOR_USB, false, "changed updated"},
        {"/dev/video4:1bcf2284", ClCamDevice::eLINK_UVC, true, "changed updated"},
    };
    for (const Arrival& arrival : arrivals) {
        // Events are cleared before each arrival, so a row's string holds only what that single
        // call emitted.
        m_events.clear();
        ClCamDevice* pCam = newCamera(QLatin1String(arrival.pId), arrival.nLink);
        if (arrival.bWebcam)
            m_pRegistry->webcamScanned(pCam);
        else
            m_pRegistry->docCamScanned(pCam);
        QCOMPARE(m_events.join(QLatin1Char(' ')), QLatin1String(arrival.pEvents));
    }
    // The resulting order: doc-cam USB cameras newest first, then network cameras in arrival
    // order, then webcams in arrival order.
    const QStringList expected = {
        QStringLiteral("09a1001d"), QStringLiteral("/dev/video2:09a10022"), QStringLiteral("N1"),
        QStringLiteral("N2"),       QStringLiteral("/dev/video0:046d0825"), QStringLiteral("/dev/video4:1bcf2284")};
    QCOMPARE(ids(m_pRegistry->m_camList), expected);

    // A network camera arriving when only USB cameras are listed goes after them.
    m_pRegistry->clear();
    m_pRegistry->docCamScanned(newCamera(QStringLiteral("09a1001d"), ClCamDevice::eLINK_VENDOR_USB));
    // With no network camera listed yet, N3 goes straight after the last USB camera.
    m_pRegistry->docCamScanned(newCamera(QStringLiteral("N3"), ClCamDevice::eLINK_NETWORK));
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({QStringLiteral("09a1001d"), QStringLiteral("N3")}));
}

void TestCamRegistry::webcamClassification_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("type");
    // The expected nCamType is 0 only when the last eight characters start with lower-case 09a1.
    // The other rows show that an upper-case key, or the key appearing elsewhere in the id, gives
    // 1.
    QTest::newRow("maker, unlisted product") << QStringLiteral("/dev/video0:09a10099") << 0;
    QTest::newRow("other maker") << QStringLiteral("/dev/video0:046d0825") << 1;
    QTest::newRow("upper-case maker id") << QStringLiteral("/dev/video0:09A10099") << 1;
    QTest::newRow("maker id outside the last 8") << QStringLiteral("/dev/09a1:046d0825") << 1;
}

void TestCamRegistry::webcamClassification()
{
    QFETCH(QString, id);
    ClCamDevice* pCam = newCamera(id, ClCamDevice::eLINK_UVC);
    m_pRegistry->webcamScanned(pCam);
    QTEST(pCam->info.nCamType, "type");
    // Whatever type is assigned, the camera is still listed, so each row leaves exactly one entry.
    QCOMPARE(m_pRegistry->m_camList.size(), 1);
}

void TestCamRegistry::knownIdRenewsHeldCamera()
{
    const QString strId = QStringLiteral("/dev/video2:09a10022");
    ClCamDevice* pHeld = newCamera(strId, ClCamDevice::eLINK_UVC);
    pHeld->info.cameraInfo = FakeCameraList::camera(2, 0x09a1, 0x22, QStringLiteral("old"));
    m_pRegistry->docCamScanned(pHeld);
    // Set on the held object after it is listed. The checks further down show that a rescan leaves
    // both of these as they are.
    pHeld->info.nConnState = 2;
    pHeld->info.bActive = true;

    // Same address and flag: last-seen renewed, nothing emitted, the new object freed.
    m_events.clear();
    // Same id, seen 5 s later. QPointer shows that the registry deletes this duplicate at once,
    // with no deferred delete flushed.
    QPointer<ClCamDevice> pSame = newCamera(strId, ClCamDevice::eLINK_UVC, QDateTime::currentDateTime().addSecs(5));
    const QDateTime dtSame = pSame->info.dtLastSeen;
    m_pRegistry->docCamScanned(pSame);
    QVERIFY(pSame.isNull());
    QVERIFY(m_events.isEmpty());
    QCOMPARE(pHeld->info.dtLastSeen, dtSame);

    // Available flips: reported, and the held camera takes the new description.
    ClCamDevice* pFlip = newCamera(strId, ClCamDevice::eLINK_UVC);
    pFlip->info.bAvailable = false;
    pFlip->info.nConnState = 0;
    pFlip->info.cameraInfo = FakeCameraList::camera(2, 0x09a1, 0x22, QStringLiteral("new"));
    // Availability false and state 0 arrive together with a new description. Availability and
    // description are copied onto the held camera, but its state 2 and active flag stay.
    m_pRegistry->docCamScanned(pFlip);
    QCOMPARE(m_events, QStringList({QStringLiteral("updated")}));
    QVERIFY(!pHeld->info.bAvailable);
    QCOMPARE(pHeld->info.cameraInfo.description(), QStringLiteral("new"));
    QCOMPARE(pHeld->info.nConnState, 2);
    QVERIFY(pHeld->info.bActive);
    QCOMPARE(m_pRegistry->m_camList.size(), 1);

    // A new address is a change too.
    m_events.clear();
    ClCamDevice* pMoved = newCamera(strId, ClCamDevice::eLINK_UVC);
    pMoved->info.bAvailable = false;
    // Availability already matches the held camera, so only the IPv4 address differs, and that
    // alone counts as a change.
    pMoved->info.ulIpv4 = 0x7f000001;
    m_pRegistry->docCamScanned(pMoved);
    QCOMPARE(m_events, QStringList({QStringLiteral("updated")}));
    QCOMPARE(pHeld->info.ulIpv4, 0x7f000001u);
}

void TestCamRegistry::reqConnectSignals()
{
    // An unknown USB doc camera: sigReqConnect must name it before the list-changed signal
    // follows.
    m_pRegistry->slotReqConnect(newCamera(QStringLiteral("/dev/video0:09a10022"), ClCamDevice::eLINK_UVC));
    QCOMPARE(m_events, QStringList({QStringLiteral("req /dev/video0:09a10022"), QStringLiteral("changed")}));

    m_events.clear();
    ClCamDevice* pWebcam = newCamera(QStringLiteral("/dev/video1:046d0825"), ClCamDevice::eLINK_UVC);
    pWebcam->info.nCamType = ClCamDevice::eTYPE_WEBCAM;
    // A webcam-typed camera and a network camera are listed without any event, so all three
    // cameras end up in the list.
    m_pRegistry->slotReqConnect(pWebcam);
    m_pRegistry->slotReqConnect(newCamera(QStringLiteral("N1"), ClCamDevice::eLINK_NETWORK));
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_pRegistry->m_camList.size(), 3);

    // Known, unchanged: nothing. Known, changed: the held camera is asked for.
    m_pRegistry->slotReqConnect(newCamera(QStringLiteral("N1"), ClCamDevice::eLINK_NETWORK));
    QVERIFY(m_events.isEmpty());
    ClCamDevice* pMoved = newCamera(QStringLiteral("N1"), ClCamDevice::eLINK_NETWORK);
    pMoved->info.ulIpv4 = 0xc0000202;
    // A known network camera with a new address raises a request for the held camera and then
    // "changed".
    m_pRegistry->slotReqConnect(pMoved);
    QCOMPARE(m_events, QStringList({QStringLiteral("req N1"), QStringLiteral("changed")}));
    // Index 1 is N1's place between the USB doc camera and the webcam, so the changed record does
    // not move the held camera.
    QCOMPARE(ids(m_pRegistry->m_camList).indexOf(QStringLiteral("N1")), 1);
}

void TestCamRegistry::removeCamByIdAndTime()
{
    const QDateTime dtSeen = QDateTime::currentDateTime();
    ClCamDevice* pHeld = newCamera(QStringLiteral("/dev/video0:09a10022"), ClCamDevice::eLINK_UVC, dtSeen);
    pHeld->info.cameraInfo = FakeCameraList::camera(0, 0x09a1, 0x22);
    m_pRegistry->docCamScanned(pHeld);
    // The copy's own nConnState is 0, so only the id and last-seen time can tie it to the held
    // camera.
    ClCamDevice::stCameraInfo record = pHeld->info;
    record.nConnState = 0;

    m_events.clear();
    // A record 3000 ms older than the held last-seen time does not remove the camera. It only
    // emits "updated".
    record.dtLastSeen = dtSeen.addMSecs(-3000);
    m_pRegistry->removeCam(record);
    QCOMPARE(m_events, QStringList({QStringLiteral("updated")}));
    QCOMPARE(m_pRegistry->m_camList.size(), 1);

    pHeld->info.nConnState = 2;
    record.dtLastSeen = dtSeen;
    // With a matching time the camera is removed even though it is held as connected (state 2).
    // Removal then resets its state to 0 and nulls its cameraInfo.
    m_pRegistry->removeCam(record);
    QVERIFY(m_pRegistry->m_camList.isEmpty());
    QVERIFY(!m_pRegistry->exist(pHeld));
    QCOMPARE(pHeld->info.nConnState, 0);
    QVERIFY(pHeld->info.cameraInfo.isNull());

    // Nobody uses it: it is freed.
    QPointer<ClCamDevice> pGuard = pHeld;
    // Nothing else holds the removed camera, so a deferred-delete flush frees it, and
    // releaseDropped then has nothing left to keep.
    runDeferredDeletes();
    QVERIFY(pGuard.isNull());
    m_pRegistry->releaseDropped();
    QCOMPARE(m_pRegistry->droppedCount(), 0);
}

// The current camera outlives its removal from the registry and is freed once another camera is connected.
void TestCamRegistry::droppedCameraFreedWhenUnused()
{
    ClCamDevice* pCurrent = newCamera(QStringLiteral("/dev/video0:09a10022"), ClCamDevice::eLINK_UVC);
    m_pRegistry->docCamScanned(pCurrent);
    // connectNow makes this camera the presenter's device, and that is what keeps it alive after
    // its removal.
    pCurrent->connectNow();
    QCOMPARE(pCurrent->info.nConnState, 2);

    QPointer<ClCamDevice> pGuard = pCurrent;
    ClCamDevice::stCameraInfo record = pCurrent->info;
    record.nConnState = 0; // as the scanner's pass list holds it
    // Removal sets the state to 0, but the presenter still shows the camera, so it survives the
    // flush and is counted as dropped.
    m_pRegistry->removeCam(record);
    runDeferredDeletes();
    QVERIFY(!pGuard.isNull());
    QCOMPARE(ClVisualPresenter::getInstance()->device(), pCurrent);
    QCOMPARE(pCurrent->info.nConnState, 0);
    QCOMPARE(m_pRegistry->droppedCount(), 1);

    ClCamDevice* pNext = newCamera(QStringLiteral("09a1001d"), ClCamDevice::eLINK_VENDOR_USB);
    m_pRegistry->docCamScanned(pNext);
    // Connecting another camera moves the presenter to it. The old camera then dies at the next
    // flush, and releaseDropped brings the count back to 0.
    pNext->connectNow();
    runDeferredDeletes();
    QVERIFY(pGuard.isNull());
    m_pRegistry->releaseDropped();
    QCOMPARE(m_pRegistry->droppedCount(), 0);
    QCOMPARE(ClVisualPresenter::getInstance()->device(), pNext);
}

// Receivers may call back into the registry: its lock is released before it emits.
void TestCamRegistry::receiversMayReenter()
{
    int nDepth = 0;
    // The first "updated" adds N9 from inside the handler. nDepth limits the re-entry to one level
    // in case the nested call emits again.
    auto c1 = connect(m_pRegistry, &ClCamScanner::sigCamListUpdated, this, [&] {
        if (nDepth++ == 0)
            m_pRegistry->addCamera(newCamera(QStringLiteral("N9"), ClCamDevice::eLINK_NETWORK));
    });
    // Calls four different registry entry points while the registry is still emitting
    // sigReqConnect.
    auto c2 = connect(m_pRegistry, &ClCamScanner::sigReqConnect, this, [&](ClCamDevice* pCam) {
        m_pRegistry->addDev(pCam);
        m_pRegistry->stopScan();
        pCam->connect();
        m_pRegistry->startScan();
    });
    m_pRegistry->slotReqConnect(newCamera(QStringLiteral("/dev/video0:09a10022"), ClCamDevice::eLINK_UVC));
    m_pRegistry->docCamScanned(newCamera(QStringLiteral("09a1001d"), ClCamDevice::eLINK_VENDOR_USB));
    disconnect(c1);
    disconnect(c2);
    // The newer doc-cam USB camera is first, the requested one second, and N9, added from inside
    // the handler, is last.
    QCOMPARE(ids(m_pRegistry->m_camList),
             QStringList({QStringLiteral("09a1001d"), QStringLiteral("/dev/video0:09a10022"), QStringLiteral("N9")}));
    QCOMPARE(ClCamDevice::connectInstance()->info.strId, QStringLiteral("/dev/video0:09a10022"));
    // connect() in the handler made the requested camera the connection instance. Stopping it here
    // leaves no connection running for later tests.
    ClCamDevice::connectInstance()->stopConnect();
}

void TestCamRegistry::scanningFlags()
{
    // doScan runs a pass without turning on scanning, yet afterwards both the webcam and the
    // doc-cam scanner exist.
    m_pRegistry->doScan();
    QVERIFY(!m_pRegistry->isScanning(ClCamScannerFactory::eALL));
    QVERIFY(!m_pRegistry->isScanning(ClCamScannerFactory::eWEBCAM));
    QVERIFY(m_pRegistry->scanner(ClCamScannerFactory::eWEBCAM));
    QVERIFY(m_pRegistry->scanner(ClCamScannerFactory::eUSB_DOCCAM));
    m_pRegistry->startScan();
    // eALL reports scanning only between startScan and stopScan, and the wifi type stays off after
    // the stop.
    QVERIFY(m_pRegistry->isScanning(ClCamScannerFactory::eALL));
    m_pRegistry->stopScan();
    QVERIFY(!m_pRegistry->isScanning(ClCamScannerFactory::eALL));
    QVERIFY(!m_pRegistry->isScanning(ClCamScannerFactory::eWIFI_DOCCAM));
}

void TestCamRegistry::addDevReplacesMapEntry()
{
    ClCamDevice* pFirst = newCamera(QStringLiteral("N1"), ClCamDevice::eLINK_NETWORK);
    m_pRegistry->docCamScanned(pFirst);
    m_events.clear();
    ClCamDevice* pSecond = newCamera(QStringLiteral("N1"), ClCamDevice::eLINK_NETWORK);
    pSecond->info.ulIpv4 = 1;
    // addDev on a known id emits nothing and leaves the list holding the first object.
    m_pRegistry->addDev(pSecond);
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_pRegistry->m_camList, QList<ClCamDevice*>({pFirst}));
    // The map now holds the second object: a changed result renews it, not the listed one.
    ClCamDevice* pThird = newCamera(QStringLiteral("N1"), ClCamDevice::eLINK_NETWORK);
    pThird->info.ulIpv4 = 2;
    m_pRegistry->docCamScanned(pThird);
    QCOMPARE(pSecond->info.ulIpv4, 2u);
    QCOMPARE(pFirst->info.ulIpv4, 0u);
}

QTEST_GUILESS_MAIN(TestCamRegistry)
#include "tst_camregistry.moc"
