/*
 * Drives the USB camera scanners through the shared ClCamScanner registry, with a fake camera list
 * and a fake vendor bus installed as the scanners' defaults once in initTestCase. Each test sets
 * what is plugged in and calls startScan, which already runs one pass. It then calls pass(), which
 * scans the webcam scanner and then the document-camera scanner. It checks the registry's camera
 * list, the sigReqConnect requests recorded in m_requests, and the disconnect lines captured from
 * stdout. The registry is a singleton kept across tests, so init resets the fakes, and cleanup
 * runs an empty pass and clears the registry.
 */
#include "ClCamDevice.h"
#include "ClCamScanner.h"
#include "ClSysfsCameraList.h"
#include "ClUsbCamScanner.h"
#include "ClVendorProbeAdapter.h"
#include "ClVisualPresenter.h"
#include "FakeCameraList.h"
#include "FakeSysfsTree.h"
#include "FakeVendorDriver.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Tests name cameras by deviceName(); the disconnect output shows it as the device path, a colon
// and the vendor and product ids in hex, as in "/dev/%s%n%x:09a10022".
const ClCameraInfo U1 = FakeCameraList::camera(0, 0x09a1, 0x0022, QStringLiteral("YV6"));
const ClCameraInfo U2 = FakeCameraList::camera(2, 0x09a1, 0x0020, QStringLiteral("HJ5"));
// W1 is handled by the webcam scanner: it is held as eTYPE_WEBCAM and is never asked to connect.
const ClCameraInfo W1 = FakeCameraList::camera(4, 0x046d, 0x0825, QStringLiteral("C270"));

// Collects what the scanner writes to standard output.
class StdoutCapture
{
public:
    // Redirects file descriptor 1 into a temporary file; finish must be called once before the
    // capture goes out of scope, because nothing else puts stdout back.
    StdoutCapture()
    {
        m_file.open();
        // Flushing first sends output buffered before the capture to the real stdout rather than
        // into the file.
        std::fflush(stdout);
        // A duplicate of the original descriptor is kept so finish can restore it.
        m_nSaved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    QString finish()
    {
        // Flushing before restoring sends output still in the stdio buffer to the file instead of
        // the real stdout.
        std::fflush(stdout);
        ::dup2(m_nSaved, STDOUT_FILENO);
        ::close(m_nSaved);
        // Writes through descriptor 1 share the file's offset and leave it at the end, so it is
        // rewound before reading.
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    QTemporaryFile m_file;
    int m_nSaved = -1;
};

// Keeps the registry's order, so comparisons check order as well as contents.
QStringList ids(const QList<ClCamDevice*>& cameras)
{
    QStringList list;
    for (ClCamDevice* pCam : cameras)
        list << pCam->info.strId;
    return list;
}

} // namespace

class TestUsbCamScanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstNewCameraConnectsOthersNextPass();
    void reannouncementFlipsAvailable();
    void unplugAndReplug();
    void disconnectLineIsData();
    void stopStartFindsNothingNew();
    void vendorProbe_data();
    void vendorProbe();
    void vendorCameraWaitsBehindUvcCamera();
    void probeOnlyForDocumentCameras();
    void stopDuringPass();
    void restartDuringPass();
    void manyPassesKeepNothing();
    void fakeSysfsTreeEndToEnd();

private:
    void pass();
    ClCamDevice* held(const ClCameraInfo& camera) const;

    // The singleton outlives every test, which is why cleanup must empty it.
    ClCamScanner* m_pRegistry = ClCamScanner::getInstance();
    // Installed once as the default list; tests change its contents with set() instead of
    // replacing the pointer, so every scanner keeps reading this object.
    std::shared_ptr<FakeCameraList> m_pList = std::make_shared<FakeCameraList>();
    std::shared_ptr<FakeVendorBus> m_pBus = std::make_shared<FakeVendorBus>();
    QStringList m_requests;
};

void TestUsbCamScanner::initTestCase()
{
    QVERIFY(std::dynamic_pointer_cast<ClSysfsCameraList>(ClUsbCamScanner::defaultCameraList()));
    ClUsbCamScanner::setDefaultCameraList(m_pList);
    QCOMPARE(ClUsbCamScanner::defaultCameraList().get(), m_pList.get());
    // The factory holds only a weak reference, so it keeps no bus alive by itself and each driver
    // it makes gets the bus this test object owns.
    std::weak_ptr<FakeVendorBus> pBus = m_pBus;
    ClUsbCamScanner::setDefaultProbeFactory([pBus]() -> std::unique_ptr<AbsVendorCamProbe> {
        return std::make_unique<ClVendorProbeAdapter<FakeVendorDriver>>(
            std::make_unique<FakeVendorDriver>(pBus.lock()));
    });
    // Connected once for all tests; receivers that tests add later run after this one, since Qt
    // calls slots in connection order.
    connect(m_pRegistry, &ClCamScanner::sigReqConnect, this,
            [this](ClCamDevice* pCam) { m_requests << pCam->info.strId; });
}

void TestUsbCamScanner::init()
{
    *m_pBus = FakeVendorBus();
    m_pList->set({});
    m_requests.clear();
}

// Forget every camera: an empty pass empties the scanners' last pass, then the registry is cleared.
void TestUsbCamScanner::cleanup()
{
    // Stops first, so no timed pass runs while the registry is being emptied.
    m_pRegistry->stopScan();
    m_pList->set({});
    // Each scanner is scanned directly on the empty list so that its last pass becomes empty; the
    // checked cast skips a scanner the registry does not hold.
    for (auto eType : {ClCamScannerFactory::eWEBCAM, ClCamScannerFactory::eUSB_DOCCAM}) {
        if (auto* pScanner = qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(eType)))
            pScanner->scan();
    }
    m_pRegistry->clear();
    // Runs pending deleteLater calls so that dropped cameras are freed before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One timed pass of both USB scanners.
void TestUsbCamScanner::pass()
{
    // The casts are unchecked, so both scanners must already exist in the registry.
    for (auto eType : {ClCamScannerFactory::eWEBCAM, ClCamScannerFactory::eUSB_DOCCAM})
        qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(eType))->scan();
}

ClCamDevice* TestUsbCamScanner::held(const ClCameraInfo& camera) const
{
    // Matches strId against deviceName() in the registry's list and returns nullptr when the
    // camera is not held.
    for (ClCamDevice* pCam : m_pRegistry->m_camList) {
        if (pCam->info.strId == camera.deviceName())
            return pCam;
    }
    return nullptr;
}

// Two document cameras and a webcam plugged in together.
void TestUsbCamScanner::firstNewCameraConnectsOthersNextPass()
{
    m_pList->set({U1, U2, W1});
    // startScan's own pass registers only the first of the three new cameras, U1, and asks it to
    // connect.
    m_pRegistry->startScan();
    QCOMPARE(m_requests, QStringList({U1.deviceName()}));
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({U1.deviceName()}));
    QCOMPARE(held(U1)->info.cameraInfo, U1);
    QCOMPARE(held(U1)->info.strName, QStringLiteral("YV6"));
    QCOMPARE(held(U1)->info.nLink, int(ClCamDevice::eLINK_UVC));

    // The next pass registers U2 and W1 without another connect request; the expected order puts
    // U2 ahead of U1 and W1 last.
    pass();
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({U2.deviceName(), U1.deviceName(), W1.deviceName()}));
    QCOMPARE(held(W1)->info.nCamType, int(ClCamDevice::eTYPE_WEBCAM));
    QCOMPARE(held(U2)->info.nCamType, int(ClCamDevice::eTYPE_DOCCAM));
    // A camera that was never asked to connect stays in connection state 0 but is marked
    // available.
    QCOMPARE(held(U2)->info.nConnState, 0);
    QVERIFY(held(U2)->info.bAvailable);
    QCOMPARE(held(U2)->info.cameraInfo, U2);
    QVERIFY(m_pRegistry->exist(held(W1)));
}

void TestUsbCamScanner::reannouncementFlipsAvailable()
{
    m_pList->set({U1});
    m_pRegistry->startScan();
    ClCamDevice* pU1 = held(U1);
    QList<bool> flags;
    // Records bAvailable at each list update during the one pass; pU1 stays valid because U1 stays
    // plugged in.
    auto conn = connect(m_pRegistry, &ClCamScanner::sigCamListUpdated, this, [&] { flags << pU1->info.bAvailable; });
    pass();
    disconnect(conn);
    // Re-announcing the held camera gives two updates, first marked unavailable and then available
    // again.
    QCOMPARE(flags, QList<bool>({false, true}));
    QCOMPARE(pU1->info.cameraInfo, U1);
}

void TestUsbCamScanner::unplugAndReplug()
{
    m_pList->set({U1, U2});
    m_pRegistry->startScan();
    pass();
    QCOMPARE(m_pRegistry->m_camList.size(), 2);

    // Out and back in between two passes: nothing happens.
    m_pList->set({U2});
    m_pList->set({U1, U2});
    StdoutCapture capture;
    // Each pass reads the list only once, so a camera removed and put back between two passes is
    // never seen as gone.
    pass();
    QVERIFY(!capture.finish().contains(QStringLiteral("[disconnect >>>")));
    QCOMPARE(m_pRegistry->m_camList.size(), 2);

    m_pList->set({U2});
    // QPointer tracks the object so its deletion can be checked once the deferred deletes run.
    QPointer<ClCamDevice> pU1 = held(U1);
    StdoutCapture unplug;
    pass();
    const QString strOut = unplug.finish();
    QCOMPARE(strOut.count(QStringLiteral("[disconnect >>>")), 1);
    QVERIFY(strOut.contains(QStringLiteral("[disconnect >>> %1]").arg(U1.deviceName())));
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({U2.deviceName()}));
    // The camera leaves the registry at once but is deleted through deleteLater, so it stays alive
    // until the posted DeferredDelete events are sent.
    QVERIFY(!m_pRegistry->exist(pU1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pU1.isNull());

    // Plugged in again: new, asked to connect.
    m_pList->set({U1, U2});
    // A replugged camera is a new object and is therefore asked to connect again.
    pass();
    QCOMPARE(m_requests.last(), U1.deviceName());
}

void TestUsbCamScanner::disconnectLineIsData()
{
    // A path full of printf conversions must come out literally, which shows the disconnect line
    // prints the id as data.
    const ClCameraInfo odd(QStringLiteral("/dev/%s%n%x"), 0x09a1, 0x0022, QStringLiteral("odd"));
    m_pList->set({odd});
    m_pRegistry->startScan();
    m_pList->set({});
    StdoutCapture capture;
    pass();
    QVERIFY(capture.finish().contains(QStringLiteral("[disconnect >>> /dev/%s%n%x:09a10022]")));
}

void TestUsbCamScanner::stopStartFindsNothingNew()
{
    m_pList->set({U1, W1});
    m_pRegistry->startScan();
    pass();
    m_pRegistry->stopScan();
    // Each startScan reads the list once per scanner, hence the two extra reads.
    const int nReads = m_pList->reads();
    m_requests.clear();
    m_pRegistry->startScan();
    QCOMPARE(m_pList->reads(), nReads + 2);
    // Cameras still held are not new after a restart, so there is no request and both stay
    // registered.
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(m_pRegistry->m_camList.size(), 2);
}

// clang-format off
void TestUsbCamScanner::vendorProbe_data()
{
    // attached holds vendor keys, vendor id in the high 16 bits and product id in the low, listed
    // as "09a1001d"; a nonzero forced is the result the fake bus reports; listed is the expected
    // registry and requests.
    QTest::addColumn<QList<quint32>>("attached");
    QTest::addColumn<bool>("libraryFails");
    QTest::addColumn<int>("forced");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no camera (-6)") << QList<quint32>() << false << 0 << QStringList();
    QTest::newRow("camera slot taken (-7)") << QList<quint32>({0x09a1001d}) << false << -7 << QStringList();
    QTest::newRow("USB library unavailable") << QList<quint32>({0x09a1001d}) << true << 0 << QStringList();
    // With two cameras attached, only the first key is found on every pass.
    QTest::newRow("two cameras: the first") << QList<quint32>({0x09a1001d, 0x09a10015}) << false << 0
                                            << QStringList({QStringLiteral("09a1001d")});
    QTest::newRow("filter rejects the key") << QList<quint32>({0x09a10099}) << false << 0 << QStringList();
}
// clang-format on

void TestUsbCamScanner::vendorProbe()
{
    QFETCH(QList<quint32>, attached);
    QFETCH(bool, libraryFails);
    QFETCH(int, forced);
    QFETCH(QStringList, listed);
    m_pBus->attachedKeys = attached;
    m_pBus->bLibraryFails = libraryFails;
    m_pBus->nForcedResult = forced;
    m_pBus->bCameraWithError = forced != 0;

    // startScan's pass probes once, so together with the two passes below the bus sees three
    // scans.
    m_pRegistry->startScan();
    QCOMPARE(m_requests, listed);
    pass();
    pass();
    QCOMPARE(ids(m_pRegistry->m_camList), listed);
    QCOMPARE(m_requests, listed);
    QCOMPARE(m_pBus->nScanCalls, 3);
    if (!listed.isEmpty()) {
        ClCamDevice* pCam = m_pRegistry->m_camList.first();
        QCOMPARE(pCam->info.nLink, int(ClCamDevice::eLINK_VENDOR_USB));
        QCOMPARE(pCam->info.strName, QStringLiteral("Document Camera"));
        QVERIFY(pCam->info.bAvailable);
        QVERIFY(m_pRegistry->exist(pCam));
    }
    StdoutCapture capture;
    // With no keys and no forced result the next probe finds nothing, so a listed camera is
    // disconnected and the registry ends empty.
    m_pBus->attachedKeys.clear();
    m_pBus->nForcedResult = 0;
    pass();
    QCOMPARE(capture.finish().contains(QStringLiteral("[disconnect >>> 09a1001d]")), !listed.isEmpty());
    QVERIFY(m_pRegistry->m_camList.isEmpty());
}

void TestUsbCamScanner::vendorCameraWaitsBehindUvcCamera()
{
    m_pList->set({U1});
    m_pBus->attachedKeys = {0x09a1001d};
    m_pRegistry->startScan();
    // The start registers only the UVC camera; the vendor camera waits for the next pass, where it
    // is placed ahead of U1 without a connect request.
    QCOMPARE(m_requests, QStringList({U1.deviceName()}));
    QCOMPARE(m_pRegistry->m_camList.size(), 1);
    pass();
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({QStringLiteral("09a1001d"), U1.deviceName()}));
}

// Only the document-camera scanner holds a probe, made anew by every start and gone after stop.
void TestUsbCamScanner::probeOnlyForDocumentCameras()
{
    m_pRegistry->startScan();
    QCOMPARE(m_pBus->nLiveDrivers, 1);
    QCOMPARE(m_pBus->nInitializeCalls, 1);
    auto* pDocScanner = qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(ClCamScannerFactory::eUSB_DOCCAM));
    auto* pWebScanner = qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(ClCamScannerFactory::eWEBCAM));
    QVERIFY(pDocScanner->hasVendorProbe());
    QVERIFY(!pWebScanner->hasVendorProbe());
    QVERIFY(pDocScanner->isTimerActive());
    QCOMPARE(pDocScanner->passInterval(), 3000);
    // A second start makes a new probe: still one live driver, but a second initialize.
    m_pRegistry->startScan();
    QCOMPARE(m_pBus->nLiveDrivers, 1);
    QCOMPARE(m_pBus->nInitializeCalls, 2);
    m_pRegistry->stopScan();
    QCOMPARE(m_pBus->nLiveDrivers, 0);
    QVERIFY(!pDocScanner->isTimerActive());
}

// A receiver stops the scan at the first new camera: the walk ends, the probe is skipped, the cameras of the last
// pass that the walk did not reach are dropped.
void TestUsbCamScanner::stopDuringPass()
{
    m_pList->set({U2});
    m_pBus->attachedKeys = {0x09a1001d};
    m_pRegistry->startScan();
    pass();
    QCOMPARE(m_pRegistry->m_camList.size(), 2);

    m_pList->set({U1, U2});
    // Added after the recorder, so U1 is recorded before the scan is stopped from inside the
    // request.
    auto conn = connect(m_pRegistry, &ClCamScanner::sigReqConnect, this, [this] { m_pRegistry->stopScan(); });
    qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(ClCamScannerFactory::eUSB_DOCCAM))->scan();
    disconnect(conn);
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({U1.deviceName()}));
    QCOMPARE(m_pBus->nLiveDrivers, 0);
}

// A receiver stops and starts the scan at the first new camera: the restart's own pass is the one that counts.
void TestUsbCamScanner::restartDuringPass()
{
    m_pList->set({U2});
    m_pRegistry->startScan();
    pass();
    m_pList->set({U1, U2});
    bool bRestarted = false;
    // The flag limits the restart to the first request, so a request from the restart's own pass
    // cannot restart again.
    auto conn = connect(m_pRegistry, &ClCamScanner::sigReqConnect, this, [&] {
        if (bRestarted)
            return;
        bRestarted = true;
        m_pRegistry->stopScan();
        m_pRegistry->startScan();
    });
    StdoutCapture capture;
    qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(ClCamScannerFactory::eUSB_DOCCAM))->scan();
    disconnect(conn);
    // Nothing is disconnected: the restart's pass saw both cameras, and the interrupted pass does
    // not count.
    QVERIFY(!capture.finish().contains(QStringLiteral("[disconnect >>>")));
    auto* pDocScanner = qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(ClCamScannerFactory::eUSB_DOCCAM));
    QCOMPARE(pDocScanner->lastPass().size(), 2);
    QVERIFY(!pDocScanner->isScanning());
    m_requests.clear();
    pass();
    // Both cameras are held by now, so a further pass finds nothing new.
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({U1.deviceName(), U2.deviceName()}));
}

// Cameras come and go for many passes: the registry ends with what is plugged in, and every dropped or
// unannounced object is freed (the leak checker sees the rest).
void TestUsbCamScanner::manyPassesKeepNothing()
{
    m_pRegistry->startScan();
    for (int i = 0; i < 40; ++i) {
        // U2 is unplugged on every third pass and the vendor camera is attached on odd passes, so
        // cameras keep leaving and returning.
        m_pList->set(i % 3 == 0 ? QList<ClCameraInfo>({U1, W1}) : QList<ClCameraInfo>({U1, U2, W1}));
        m_pBus->attachedKeys = (i % 2) ? QList<quint32>({0x09a1001d}) : QList<quint32>();
        pass();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Frees whatever is still kept as dropped, after which the count must be 0.
    m_pRegistry->releaseDropped();
    QCOMPARE(m_pRegistry->droppedCount(), 0);
    // At most U1, U2, W1 and the vendor camera can be held.
    QVERIFY(m_pRegistry->m_camList.size() <= 4);
}

void TestUsbCamScanner::fakeSysfsTreeEndToEnd()
{
    FakeSysfsTree tree;
    tree.addUsbDevice(QStringLiteral("1-1"), QStringLiteral("09a1"), QStringLiteral("0021"), QStringLiteral("NZ4"));
    tree.addUsbNode(QStringLiteral("1-1"), 0, 0, QStringLiteral("NZ4"));
    tree.addUsbNode(QStringLiteral("1-1"), 1, 1, QStringLiteral("NZ4"));
    tree.addUsbDevice(QStringLiteral("1-2"), QStringLiteral("046d"), QStringLiteral("0825"), QStringLiteral("C270"));
    tree.addUsbNode(QStringLiteral("1-2"), 2, 0, QStringLiteral("C270"));
    tree.addUsbNode(QStringLiteral("1-2"), 3, 1, QStringLiteral("C270"));
    // A real sysfs-backed list rooted at the fake tree, with two USB devices of two video nodes
    // each, replaces the fake list for this test only.
    auto pSysfs = std::make_shared<ClSysfsCameraList>(tree.sysRoot(), tree.devRoot());

    // initialize creates the scanners so their lists can be set before the scan starts.
    m_pRegistry->initialize();
    for (auto eType : {ClCamScannerFactory::eWEBCAM, ClCamScannerFactory::eUSB_DOCCAM})
        qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(eType))->setCameraList(pSysfs);
    m_pRegistry->startScan();
    pass();
    // One node per device is expected, named by its path under devRoot and the ids read from the
    // tree.
    const QString strDoc = tree.devRoot() + QStringLiteral("/video0:09a10021");
    const QString strWeb = tree.devRoot() + QStringLiteral("/video2:046d0825");
    QCOMPARE(m_requests, QStringList({strDoc}));
    QCOMPARE(ids(m_pRegistry->m_camList), QStringList({strDoc, strWeb}));
    QCOMPARE(m_pRegistry->m_camList.first()->info.cameraInfo.devicePath(), tree.devRoot() + QStringLiteral("/video0"));

    // The fake list is put back so that cleanup's empty pass runs on it.
    m_pRegistry->stopScan();
    for (auto eType : {ClCamScannerFactory::eWEBCAM, ClCamScannerFactory::eUSB_DOCCAM})
        qobject_cast<ClUsbCamScanner*>(m_pRegistry->scanner(eType))->setCameraList(m_pList);
}

QTEST_GUILESS_MAIN(TestUsbCamScanner)
#include "tst_usbcamscanner.moc"
