// The vendor-USB driver as discovery and bring-up use it, against the simulated USB bus.
#include "ClCamDevice.h"
#include "ClUsbContext.h"
#include "ClUsbDriverForPM4.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QtTest>

#include <memory>

// Each test except the first gives a ClUsbDriverForPM4 a SimUsbBus as its USB backend; the first
// checks the shared USB context.
class TestUsbDriverPM4 : public QObject
{
    Q_OBJECT

private slots:
    void libusbStartedOncePerProcess()
    {
        ClUsbContext* usb = ClUsbContext::instance();
        // This pointer must survive three drivers created and destroyed and one explicit
        // initialize returning 0, so the USB library is started once per process.
        const auto* context = usb->context();
        for (int i = 0; i < 3; ++i) {
            ClUsbDriverForPM4 driver;
            QVERIFY(driver.isInitialize());
            QCOMPARE(ClUsbContext::instance(), usb);
            QCOMPARE(usb->context(), context);
        }
        ClUsbDriverForPM4 driver;
        QCOMPARE(driver.initialize(), 0);
        QCOMPARE(usb->context(), context);
    }

    void scanWithCameraAlreadyHeld()
    {
        SimUsbBus bus;
        bus.attach(SimModelV1::makeQ3zx());
        ClUsbDriverForPM4 driver;
        driver.setUsbBackend(&bus);
        auto held = std::make_unique<ClCamDevice>();
        held->info.strId = QStringLiteral("held");
        ClCamDevice* pCam = held.get();
        // With *pCam already set, scan returns -7 and leaves both the pointer and the camera's
        // contents untouched.
        QCOMPARE(driver.scan(&pCam), -7);
        QCOMPARE(pCam, held.get());
        QCOMPARE(pCam->info.strId, QStringLiteral("held"));
    }

    void scanWithoutCamera()
    {
        SimUsbBus bus;
        // Product 0x0099 is not accepted as a camera, so scan returns -6 and sets nothing.
        bus.attach(SimModelV1::make(SimModelV1::onePairDescriptor(0x0099), SimModelV1::PictureKind::Headerless));
        ClUsbDriverForPM4 driver;
        driver.setUsbBackend(&bus);
        ClCamDevice* pCam = nullptr;
        QCOMPARE(driver.scan(&pCam), -6);
        QCOMPARE(pCam, nullptr);
    }

    void scanReportsFirstListedEveryPass()
    {
        SimUsbBus bus;
        // Of the two cameras, the first attached, product 0x000E, is reported on every pass.
        bus.attach(SimModelV1::makeQ3t(0x000E));
        bus.attach(SimModelV1::makeQ3zx(0x0015));
        ClUsbDriverForPM4 driver;
        driver.setUsbBackend(&bus);
        for (int pass = 0; pass < 3; ++pass) {
            ClCamDevice* pCam = nullptr;
            QCOMPARE(driver.scan(&pCam), 0);
            // scan hands over a new parentless object; the unique_ptr frees it at the end of each
            // pass.
            std::unique_ptr<ClCamDevice> owned(pCam);
            QVERIFY(pCam);
            QCOMPARE(pCam->parent(), nullptr);
            QCOMPARE(pCam->info.strId, QStringLiteral("09a1000e"));
            QCOMPARE(pCam->info.strName, QStringLiteral("Document Camera"));
            QCOMPARE(pCam->info.nLink, 2);
            QCOMPARE(pCam->info.nCamType, 0);
            QCOMPARE(pCam->info.nConnState, 0);
            QVERIFY(pCam->info.bAvailable);
            QVERIFY(!pCam->info.bActive);
            QVERIFY(!pCam->info.bLost);
            QCOMPARE(pCam->info.ulIpv4, 0u);
            QVERIFY(pCam->info.strLabel.isEmpty());
            QVERIFY(pCam->info.dtLastSeen.isValid());
        }
    }

    void openDeviceIgnoresText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QString();
        QTest::newRow("id") << QStringLiteral("09a10015");
        QTest::newRow("other") << QStringLiteral("/dev/video9:00000000");
    }
    void openDeviceIgnoresText()
    {
        QFETCH(QString, text);
        SimUsbBus bus;
        ClUsbDriverForPM4 pm4;
        pm4.setUsbBackend(&bus);
        // A plain ClUsbDriver on the same bus gives the reference results, which the PM4 driver
        // must match whatever text it is given.
        ClUsbDriver base;
        base.setUsbBackend(&bus);
        QCOMPARE(base.initialize(), 0);
        const int key = 0x09A10015;
        QCOMPARE(pm4.openDevice(key, text), base.openDevice(key)); // no camera: -1
        bus.attach(SimModelV1::makeQ3zx());
        QCOMPARE(pm4.openDevice(key, text), 0);
        // A second open of the same key while it is still open returns -3.
        QCOMPARE(pm4.openDevice(key, text), -3);
        // A key with no camera attached gives the same result from both drivers.
        QCOMPARE(base.openDevice(0x09A1001B), pm4.openDevice(0x09A1001B, text));
        // Closing handle 0 releases the camera, so the base driver can now open it.
        pm4.closeDevice(0);
        QCOMPARE(base.openDevice(key), 0);
    }
};

QTEST_MAIN(TestUsbDriverPM4)
#include "tst_usbdriverpm4.moc"
