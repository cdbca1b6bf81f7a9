// Bring-up and teardown of the current camera, the stream configuration it chooses and the USB removal check.
#include "CamCtlRig.h"
#include "ClUsbDriverForPM4.h"
#include "ClUsbRemovalWatch.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <linux/videodev2.h>
#include <thread>

// Drives ClCameraControl's bring-up (setup) and teardown of the current camera through CamCtlRig,
// which sets up the singletons and fakes once and is reset after every test. Data rows check, for
// each link and id, the result code, driver class, back-end product, device key and emitted
// signals. Further tests check how the UVC stream type, size and frame interval are chosen from
// stored settings and offered formats, and what gets written back. Teardown tests check the
// signals for each link, the order of detaching the back end and deleting the driver, and the wait
// for a request in flight. The removal tests drive slotDeviceCheck and the cross-thread removal
// notice; the metatype declaration lets QList<UvcStreamFormat> serve as a data column.
Q_DECLARE_METATYPE(QList<UvcStreamFormat>)

class TstCameraBringup : public QObject
{
    Q_OBJECT
private:
    CamCtlRig m_rig;

    // Reads one key through a new ClSetting; an invalid QVariant means setup never wrote that key,
    // which streamConfiguration relies on for env/uvc_mediatype.
    static QVariant stored(const char* key) { return ClSetting().getValue(QLatin1String(key)); }

private slots:
    void initTestCase() { QVERIFY(m_rig.setUp()); }
    // Resetting after each function and each data row keeps a current camera, driver or stored
    // setting from leaking into the next row; setupWithoutConnectedCamera and the unstored
    // streamConfiguration rows depend on this.
    void cleanup() { m_rig.reset(); }

    // clang-format off
    void setupByProductLinkAndId_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ipv4");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("driverClass"); // UVC driver class, "ClUsbDriverForPM4" or empty
        QTest::addColumn<int>("backEndProduct");
        QTest::addColumn<QStringList>("signalLines");
        // The device key keeps vendor 0x09A1 whatever the id's vendor: "046d0021" gives
        // 0x09A10021, and the network row, with no hex id, gives 0x09A10000.
        QTest::addColumn<int>("deviceKey");

        // A listed UVC camera emits the resolution label first, then devChanged with
        // vendor:product taken from the id's trailing eight hex digits.
        const QStringList yv6{"sigSetResolution:720P", "devChanged:09a1:0022"};
        QTest::newRow("YV-6 on the camera list") << 1 << "/dev/video2:09a10022" << "" << 0 << "ClUvcDriverYv6"
                                                 << 0x22 << yv6 << 0x09A10022;
        QTest::newRow("OB-9") << 1 << "/dev/video1:09a1001f" << "" << 0 << "ClUvcDriverOb9" << 0x1F
                              << QStringList{"sigSetResolution:720P", "devChanged:09a1:001f"} << 0x09A1001F;
        // The pnp prefix in front of the node path still leaves the trailing digits readable, so
        // product 0x20 picks ClUvcDriverHjHk5.
        QTest::newRow("HJ-5 with a pnp prefix") << 1 << "@device:pnp:/dev/video3:09a10020" << "" << 0
                                                << "ClUvcDriverHjHk5" << 0x20
                                                << QStringList{"sigSetResolution:720P", "devChanged:09a1:0020"}
                                                << 0x09A10020;
        // The driver is picked by product alone: 0x21 from vendor 046d still gets ClUvcDriverNz4,
        // which reports vendor 0x09A1 at the check further down.
        QTest::newRow("product 0021 of another vendor") << 1 << "/dev/video4:046d0021" << "" << 0 << "ClUvcDriverNz4"
                                                        << 0x21
                                                        << QStringList{"sigSetResolution:720P", "devChanged:046d:0021"}
                                                        << 0x09A10021;
        // An unknown product of the listed vendor falls back to the base ClUvcDriver and leaves
        // the back-end product at 0.
        QTest::newRow("other maker camera on the list") << 1 << "/dev/video5:09a10019" << "" << 0 << "ClUvcDriver" << 0
                                                        << QStringList{"sigSetResolution:720P", "devChanged:09a1:0019"}
                                                        << 0x09A10019;
        // The vendor link returns 2 and emits only sigStartLive: no resolution label and no
        // devChanged.
        QTest::newRow("vendor protocol") << 2 << "09a1001d" << "" << 2 << "ClUsbDriverForPM4" << 0
                                         << QStringList{"sigStartLive"} << 0x09A1001D;
        // The network row opens no driver and builds the stream address from the ipv4 column.
        QTest::newRow("network") << 0 << "TAVO DC-NET1@192.168.0.10" << "192.168.0.10" << 1 << "" << 0
                                 << QStringList{"sigStreamStart:rtsp://192.168.0.10/stream"} << 0x09A10000;
        // A foreign webcam also returns 2 and still emits the label and devChanged, but no node is
        // opened and no driver is held.
        QTest::newRow("foreign webcam") << 1 << "/dev/video6:046d0825" << "" << 2 << "" << 0
                                        << QStringList{"sigSetResolution:720P", "devChanged:046d:0825"} << 0x09A10825;
    }

    void setupByProductLinkAndId()
    {
        QFETCH(int, link);
        QFETCH(QString, id);
        QFETCH(QString, ipv4);
        QFETCH(int, result);
        QFETCH(QString, driverClass);
        QFETCH(int, backEndProduct);
        QFETCH(QStringList, signalLines);
        QFETCH(int, deviceKey);

        m_rig.makeCurrent(link, id, ClCamDevice::eSTATE_CONNECTED, ClCamDevice::eTYPE_DOCCAM, ipv4);
        ClCameraControl* pCtl = CamCtlRig::ctl();
        CamCtlSignalLog log(pCtl);
        // The clock starts before setup so that the sigQmlInit delay is measured from the bring-up
        // itself.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(pCtl->setup(), result);
        QCOMPARE(log.lines, signalLines);
        QCOMPARE(pCtl->link(), link);
        QCOMPARE(pCtl->deviceKey(), deviceKey);
        QCOMPARE(CamCtlRig::backEndProduct(), backEndProduct);

        const bool vendor = driverClass == QLatin1String("ClUsbDriverForPM4");
        QCOMPARE(pCtl->getUsbInstance() != nullptr, vendor);
        if (vendor) {
            // The vendor driver has no parent, so it does not die with the control;
            // vendorDriverDeletedByTheLiveView deletes it from outside.
            QCOMPARE(pCtl->getUsbInstance()->parent(), nullptr);
            QCOMPARE(pCtl->uvcDriver(), nullptr);
        } else if (driverClass.isEmpty()) {
            QCOMPARE(pCtl->uvcDriver(), nullptr);
            QVERIFY(m_rig.openedNodes.isEmpty());
        } else {
            QVERIFY(pCtl->uvcDriver());
            QCOMPARE(QString::fromLatin1(pCtl->uvcDriver()->metaObject()->className()), driverClass);
            // A UVC driver is parented to the control and opens exactly one node.
            QCOMPARE(pCtl->uvcDriver()->parent(), pCtl);
            QCOMPARE(pCtl->uvcDriver()->getVendor(), quint16(0x09A1));
            QCOMPARE(m_rig.openedNodes.size(), 1);
        }

        // sigQmlInit follows 500 ms later, once.
        QSignalSpy qmlInit(pCtl, &ClCameraControl::sigQmlInit);
        QVERIFY(qmlInit.wait(2000));
        // 490 rather than 500 leaves slack for the timer's granularity.
        QVERIFY2(clock.elapsed() >= 490, qPrintable(QString::number(clock.elapsed())));
        // The extra 50 ms shows that no second sigQmlInit follows the first.
        QTest::qWait(50);
        QCOMPARE(qmlInit.count(), 1);
        QCOMPARE(log.lines, signalLines + QStringList{"sigQmlInit"});
    }

    void setupWithoutConnectedCamera()
    {
        ClCameraControl* pCtl = CamCtlRig::ctl();
        CamCtlSignalLog log(pCtl);
        // With no current camera setup returns -1; a camera that is still connecting gets the same
        // result and opens nothing.
        QCOMPARE(pCtl->setup(), -1);
        m_rig.makeCurrent(1, "/dev/video2:09a10022", ClCamDevice::eSTATE_CONNECTING);
        QCOMPARE(pCtl->setup(), -1);
        QCOMPARE(pCtl->uvcDriver(), nullptr);
        QVERIFY(m_rig.openedNodes.isEmpty());
        // Waiting past the 500 ms delay shows that a refused bring-up schedules no sigQmlInit
        // either.
        QTest::qWait(600);
        QVERIFY(log.lines.isEmpty());
    }

    void uvcCameraThatCannotBeOpened()
    {
        // With the port missing the node open fails, so setup returns -2.
        m_rig.portMissing = true;
        m_rig.makeCurrent(1, "/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        CamCtlSignalLog log(pCtl);
        QCOMPARE(pCtl->setup(), -2);
        // The driver is held until the teardown; nothing is signalled.
        QVERIFY(pCtl->uvcDriver());
        QCOMPARE(CamCtlRig::backEndProduct(), 0x22);
        QTest::qWait(600);
        QVERIFY(log.lines.isEmpty());
    }

    void streamConfiguration_data()
    {
        // The order is type, width, height, rate, matching the four env/uvc_* keys written below.
        QTest::addColumn<QVariantList>("storedTypeWidthHeightRate"); // empty: nothing stored
        QTest::addColumn<QList<UvcStreamFormat>>("formats");
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("size");     // set on the driver; invalid: nothing set
        QTest::addColumn<qlonglong>("interval");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QVariantList>("storedWidthHeightRateAfter");

        // YUYV 640x480 is offered first, then MJPEG with 1080 and 720; with nothing stored, the
        // rows expect the second MJPEG size, 1280x720, and not the first entry of the list.
        const QList<UvcStreamFormat> mjpeg{{V4L2_PIX_FMT_YUYV, {QSize(640, 480)}},
                                           {V4L2_PIX_FMT_MJPEG, {QSize(1920, 1080), QSize(1280, 720)}}};
        // Defaults are used without being stored: width, height and rate all stay unwritten.
        QTest::newRow("defaults, offered second") << QVariantList{} << mjpeg << 3 << QSize(1280, 720)
                                                  << qlonglong(666666) << "720P"
                                                  << QVariantList{QVariant(), QVariant(), QVariant()};
        // A stored size that is on offer is used as it is, and the same three values are written
        // back.
        QTest::newRow("stored size offered") << QVariantList{3, 1920, 1080, 333333} << mjpeg << 3 << QSize(1920, 1080)
                                             << qlonglong(333333) << "1080P" << QVariantList{1920, 1080, 333333};
        // A stored size that is not offered gives way to the first entry, 1280x720, while the
        // stored rate 333333 is kept; width and height are overwritten.
        QTest::newRow("stored size not offered: first entry, rate kept")
            << QVariantList{3, 1920, 1080, 333333}
            << QList<UvcStreamFormat>{{V4L2_PIX_FMT_MJPEG, {QSize(1280, 720), QSize(640, 480)}}} << 3
            << QSize(1280, 720) << qlonglong(333333) << "720P" << QVariantList{1280, 720, 333333};
        // The type is kept even though it is not offered, and the only size, 640x480, is used with
        // the default interval 666666; width and height get stored, the rate and media type do
        // not.
        QTest::newRow("type not offered: first entry under the stored type")
            << QVariantList{} << QList<UvcStreamFormat>{{V4L2_PIX_FMT_YUYV, {QSize(640, 480)}}} << 3 << QSize(640, 480)
            << qlonglong(666666) << "VGA" << QVariantList{640, 480, QVariant()};
        // With no formats, type 0 is set, no size and no interval; the label QVGA comes from the
        // stored 1280x960, and the stored values are left untouched.
        QTest::newRow("no configuration") << QVariantList{3, 1280, 960, 333333} << QList<UvcStreamFormat>{} << 0
                                          << QSize(-1, -1) << qlonglong(0) << "QVGA"
                                          << QVariantList{1280, 960, 333333};
    }

    void streamConfiguration()
    {
        QFETCH(QVariantList, storedTypeWidthHeightRate);
        QFETCH(QList<UvcStreamFormat>, formats);
        QFETCH(int, type);
        QFETCH(QSize, size);
        QFETCH(qlonglong, interval);
        QFETCH(QString, label);
        QFETCH(QVariantList, storedWidthHeightRateAfter);

        if (!storedTypeWidthHeightRate.isEmpty()) {
            ClSetting setting;
            setting.setValue("env/uvc_mediatype", storedTypeWidthHeightRate.at(0));
            setting.setValue("env/uvc_width", storedTypeWidthHeightRate.at(1));
            setting.setValue("env/uvc_height", storedTypeWidthHeightRate.at(2));
            setting.setValue("env/uvc_framerate", storedTypeWidthHeightRate.at(3));
        }
        // The formats are handed to the fake UVC node before the camera is made current, so setup
        // sees them when it opens the node.
        m_rig.uvc->setStreamFormats(formats);
        m_rig.makeCurrent(1, "/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        CamCtlSignalLog log(pCtl);
        QCOMPARE(pCtl->setup(), 0);
        ClUvcDriver* pDriver = pCtl->uvcDriver();
        QCOMPARE(int(pDriver->getStreamType()), type);
        QCOMPARE(pDriver->getStreamResolution(), size);
        QCOMPARE(pDriver->getStreamFramerate(), interval);
        // Only the first signal is checked, because the rows differ only in the resolution label.
        QCOMPARE(log.lines.value(0), "sigSetResolution:" + label);
        const QVariantList after{stored("env/uvc_width"), stored("env/uvc_height"), stored("env/uvc_framerate")};
        // Comparing as strings lets an unwritten value match QVariant() in the row, and lets the
        // stored number match whatever type it was written with.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(after.at(i).toString(), storedWidthHeightRateAfter.at(i).toString());
        if (storedTypeWidthHeightRate.isEmpty())
            QVERIFY(!stored("env/uvc_mediatype").isValid());
    }

    void resolutionLabels()
    {
        // Each exact size maps to its label; any other size, such as 800x600, the portrait
        // 720x1280 or an invalid size, falls back to "720P".
        const QList<QPair<QSize, QString>> table{
            {{640, 480}, "VGA"},     {{1024, 768}, "XGA"},   {{1280, 720}, "720P"}, {{1280, 800}, "WXGA"},
            {{1280, 960}, "QVGA"},   {{1280, 1024}, "SXGA"}, {{1920, 1080}, "1080P"}, {{2048, 1536}, "3.0M"},
            {{3840, 2160}, "4K"},    {{4160, 3120}, "13.0M"}, {{800, 600}, "720P"},   {{720, 1280}, "720P"},
            {{-1, -1}, "720P"}};
        for (const auto& row : table)
            QCOMPARE(ClCameraControl::convResolution(row.first), row.second);
    }

    void teardownByLink_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("signalLines");
        // A network camera clears its stream address, a listed camera emits an empty devChanged,
        // and the vendor and no-link rows both emit sigStopLive.
        QTest::newRow("network") << 0 << "TAVO DC@192.168.0.10" << QStringList{"sigStreamStart:"};
        QTest::newRow("camera list") << 1 << "/dev/video2:09a10022" << QStringList{"devChanged:"};
        QTest::newRow("vendor protocol") << 2 << "09a1001d" << QStringList{"sigStopLive"};
        QTest::newRow("no link") << 3 << "/dev/video7:046d0825" << QStringList{"sigStopLive"};
    }

    void teardownByLink()
    {
        QFETCH(int, link);
        QFETCH(QString, id);
        QFETCH(QStringList, signalLines);
        m_rig.makeCurrent(link, id, ClCamDevice::eSTATE_CONNECTED, ClCamDevice::eTYPE_DOCCAM, "192.168.0.10");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        // ">= 0" accepts results 0, 1 and 2; the 600 ms wait lets sigQmlInit fire before the log
        // starts, so only teardown signals get recorded.
        QVERIFY(pCtl->setup() >= 0);
        QTest::qWait(600);
        ClUsbDriverForPM4* pUsb = pCtl->getUsbInstance();
        CamCtlSignalLog log(pCtl);
        pCtl->teardown();
        QCOMPARE(log.lines, signalLines);
        QCOMPARE(pCtl->uvcDriver(), nullptr);
        QCOMPARE(CamCtlRig::backEndProduct(), 0);
        // The vendor-USB driver belongs to the live view.
        QCOMPARE(pCtl->getUsbInstance(), pUsb);
        // A second wait shows that teardown schedules nothing later on.
        QTest::qWait(600);
        QCOMPARE(log.lines, signalLines);
    }

    void teardownDetachesBackEndBeforeDeletingDriver()
    {
        m_rig.makeCurrent(1, "/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(pCtl->setup(), 0);
        // The QPointer goes null once the driver is deleted, which the check after teardown relies
        // on.
        QPointer<ClUvcDriver> pDriver = pCtl->uvcDriver();
        int productWhenDeleted = -1;
        // The driver's own parts go while it is being deleted.
        connect(pDriver->repeatTimer(), &QObject::destroyed, this,
                [&] { productWhenDeleted = CamCtlRig::backEndProduct(); });
        pCtl->teardown();
        QVERIFY(pDriver.isNull());
        QCOMPARE(productWhenDeleted, 0);
    }

    void teardownWaitsForRequestInFlight()
    {
        m_rig.makeCurrent(1, "/dev/video2:09a10020");
        // Telling ClCamSetting the presenter changed lets its read reach the back end of the
        // camera just made current.
        ClCamSetting::getInstance()->visualPresenterChanged();
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(pCtl->setup(), 0);

        // The back end's worker is held inside the extension-unit request until another thread lets it go.
        std::atomic<bool> inRequest{false};
        std::atomic<bool> released{false};
        // The hook runs on the back end's worker for each request; only set requests to unit 3 are
        // held there, spinning until another thread releases them.
        m_rig.uvc->setRequestHook([&](const UvcDevRequest& req) {
            if (req.unit() != 3 || !req.isSet())
                return;
            inRequest = true;
            while (!released)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        // A version read starts the held request; QTRY_VERIFY waits until the worker is inside the
        // hook.
        QVERIFY(ClCamSetting::getInstance()->read(AbsCamSetting::ID_VERSION, QVariant()) > 0);
        QTRY_VERIFY(inRequest);

        // The driver's own parts go only after the request let go of it.
        bool releasedWhenDeleted = false;
        connect(pCtl->uvcDriver()->repeatTimer(), &QObject::destroyed, this,
                [&] { releasedWhenDeleted = released; });
        // The release comes 200 ms later while the GUI thread is blocked in teardown; had teardown
        // not waited, the timer would die while released was still false.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            released = true;
        });
        pCtl->teardown();
        releaser.join();
        // The hook is cleared before the atomics it captures go out of scope.
        m_rig.uvc->setRequestHook(nullptr);
        QVERIFY(releasedWhenDeleted);
        QCOMPARE(pCtl->uvcDriver(), nullptr);
        // The settings singleton is detached so that the next test does not inherit this camera's
        // back end.
        ClCamSetting::getInstance()->teardown();
    }

    void secondBringUpReplacesTheUvcDriver()
    {
        m_rig.makeCurrent(1, "/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(pCtl->setup(), 0);
        QPointer<ClUvcDriver> pFirst = pCtl->uvcDriver();
        // Bringing up a network camera deletes the earlier UVC driver and clears the back-end
        // product.
        m_rig.makeCurrent(0, "TAVO DC@192.168.0.10", ClCamDevice::eSTATE_CONNECTED, 0, "192.168.0.10");
        QCOMPARE(pCtl->setup(), 1);
        QVERIFY(pFirst.isNull());
        QCOMPARE(CamCtlRig::backEndProduct(), 0);
    }

    void vendorDriverDeletedByTheLiveView()
    {
        m_rig.makeCurrent(2, "09a1001d");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(pCtl->setup(), 2);
        QVERIFY(pCtl->getUsbInstance());
        // Deleted from outside, as the live view does; the control's pointer follows, and the
        // autofocus press and device check that come after must neither touch the driver nor
        // disconnect the camera.
        delete pCtl->getUsbInstance();
        QCOMPARE(pCtl->getUsbInstance(), nullptr);
        // Nothing reaches the deleted driver (the sanitizer build would see it).
        pCtl->slotRecvAfChange(0);
        QSignalSpy gone(ClVisualPresenter::getInstance()->device(), &ClCamDevice::disconnected);
        pCtl->slotDeviceCheck();
        QCOMPARE(gone.count(), 0);
    }

    void removalCheck_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("stillThere");
        QTest::addColumn<bool>("disconnected");
        QTest::newRow("listed camera still listed") << 1 << "/dev/video2:09a10022" << true << false;
        QTest::newRow("listed camera gone") << 1 << "/dev/video2:09a10022" << false << true;
        QTest::newRow("vendor camera still on the bus") << 2 << "09a10015" << true << false;
        QTest::newRow("vendor camera gone") << 2 << "09a10015" << false << true;
    }

    void removalCheck()
    {
        QFETCH(int, link);
        QFETCH(QString, id);
        QFETCH(bool, stillThere);
        QFETCH(bool, disconnected);
        // The bus always holds a Q3t; the Q3zx whose product 0x0015 matches the vendor id
        // "09a10015" is attached only in the still-there rows.
        SimUsbBus bus;
        bus.attach(SimModelV1::makeQ3t(0x000E));
        if (stillThere)
            bus.attach(SimModelV1::makeQ3zx(0x0015));
        ClCameraControl* pCtl = CamCtlRig::ctl();
        // The bus is given to the control before setup so the vendor driver opens cameras on it,
        // and it is taken back before the local bus goes out of scope.
        pCtl->setUsbBus(&bus);
        ClCamDevice* pCam = m_rig.makeCurrent(link, id);
        QVERIFY(pCtl->setup() >= 0);
        // The vendor-USB driver of the bring-up opens cameras on the bring-up's bus.
        if (link == ClCamDevice::eLINK_VENDOR_USB)
            QCOMPARE(pCtl->getUsbInstance()->usbBackend(), static_cast<AbsUsbBackend*>(&bus));
        // The list is replaced with entries that the check does not take as the current camera,
        // even though one has the same vendor and product; vendor rows are decided by the bus
        // instead.
        if (!stillThere)
            m_rig.list->set({FakeCameraList::camera(3, 0x09A1, 0x0022), FakeCameraList::camera(2, 0x046D, 0x0825)});
        QSignalSpy gone(pCam, &ClCamDevice::disconnected);
        pCtl->slotDeviceCheck();
        pCtl->setUsbBus(nullptr);
        QCOMPARE(gone.count(), disconnected ? 1 : 0);
        QCOMPARE(pCam->info.nConnState, disconnected ? 0 : 2);
    }

    void removalNeverDisconnectsNetworkCamera()
    {
        // A UVC driver is held, but the current camera is a network camera that no list holds.
        m_rig.makeCurrent(1, "/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(pCtl->setup(), 0);
        ClCamDevice* pNet = m_rig.makeCurrent(0, "TAVO DC@192.168.0.10", 2, 0, "192.168.0.10");
        // An empty list with a UVC driver still held would disconnect a listed camera, but the
        // network camera is left connected.
        m_rig.list->set({});
        QVERIFY(pCtl->uvcDriver());
        QSignalSpy gone(pNet, &ClCamDevice::disconnected);
        pCtl->slotDeviceCheck();
        QCOMPARE(gone.count(), 0);
        QCOMPARE(pNet->info.nConnState, 2);
    }

    void removalWithoutDriverReturnsAtOnce()
    {
        ClCamDevice* pCam = m_rig.makeCurrent(1, "/dev/video6:046d0825");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        QCOMPARE(pCtl->setup(), 2);
        m_rig.list->set({});
        const int reads = m_rig.list->reads();
        QSignalSpy gone(pCam, &ClCamDevice::disconnected);
        pCtl->slotDeviceCheck();
        QCOMPARE(gone.count(), 0);
        // An unchanged read count shows that, with no driver held, the check returns before it
        // reads the list.
        QCOMPARE(m_rig.list->reads(), reads);
    }

    void removalNoticeFromAnotherThreadRunsCheckOnceOnGuiThread()
    {
        ClCamDevice* pCam = m_rig.makeCurrent(1, "/dev/video2:09a10022");
        ClCameraControl* pCtl = CamCtlRig::ctl();
        // Every bring-up registers; the watch stays one.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pCtl->setup(), 0);
        m_rig.list->set({});
        QThread* checkThread = nullptr;
        int disconnects = 0;
        connect(pCam, &ClCamDevice::disconnected, this, [&] {
            checkThread = QThread::currentThread();
            ++disconnects;
        }, Qt::DirectConnection);
        // The notice is posted from a plain thread and joined; no disconnect has happened yet, so
        // the check has been queued to the GUI thread.
        std::thread notifier([] { ClUsbRemovalWatch::instance()->postRemoval(); });
        notifier.join();
        QCOMPARE(disconnects, 0);
        QTRY_COMPARE(disconnects, 1);
        // DirectConnection runs the lambda in the emitting thread, which proves the check ran on
        // the GUI thread.
        QCOMPARE(checkThread, QThread::currentThread());
        // A further wait shows that three bring-ups did not queue three checks.
        QTest::qWait(50);
        QCOMPARE(disconnects, 1);
    }
};
// clang-format on

QTEST_MAIN(TstCameraBringup)
#include "tst_camerabringup.moc"
