// The bulk transport: finding, opening and closing a camera, its pipes, transfers and the unplug notice,
// on the simulated bus, and the libusb bus without a camera.
#include "ClDeviceInfo.h"
#include "ClIoDevice.h"
#include "ClLibusbBackend.h"
#include "ClLibusbDevice.h"
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ClUsbContext.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QtTest>

#include <libusb.h>

#include <atomic>
#include <thread>

namespace {
constexpr unsigned int kQ3tKey = 0x09A1000E;

UsbEndpoint bulk(quint8 address)
{
    return UsbEndpoint{address, 2};
}

std::shared_ptr<SimCamera> cameraWith(QVector<QVector<UsbEndpoint>> alts, int activeConfiguration = 0)
{
    SimCamera::Descriptor d;
    d.productId = 0x000E;
    d.activeConfiguration = activeConfiguration;
    d.altSettings = std::move(alts);
    return SimModelV1::make(d, SimModelV1::PictureKind::Headerless);
}
} // namespace

// Stands in for the driver front end: what an unplug notice calls.
class FakeDriver : public QObject
{
    Q_OBJECT
public:
    QList<int> closedKeys;
    void close(int key) { closedKeys << key; }
    // The notice a transport or presenter of this key is handed.
    template <class T>
    void hear(T& unpluggable, int key)
    {
        unpluggable.setUnplugNotice(this, [this, key]() { close(key); });
    }
};

class TstIoDevice : public QObject
{
    Q_OBJECT
private slots:
    void picksBulkPipesInDescriptorOrder()
    {
        SimUsbBus bus;
        auto cam = cameraWith({{UsbEndpoint{0x83, 3}, bulk(0x01), bulk(0x81), UsbEndpoint{0x84, 1}, bulk(0x02),
                                bulk(0x82), bulk(0x03), bulk(0x85)}});
        bus.attach(cam);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(io.openDevice());
        QCOMPARE(io.pipeOut1Address(), quint8(0x01));
        QCOMPARE(io.pipeIn1Address(), quint8(0x81));
        QCOMPARE(io.pipeOut2Address(), quint8(0x02));
        QCOMPARE(io.pipeIn2Address(), quint8(0x82));
        QCOMPARE(cam->events(), (QStringList{"open", "set-configuration 1", "claim 0"}));
        // Each pipe taken is reset as it is found; interrupt, isochronous and surplus endpoints are not pipes.
        QCOMPARE(cam->clearedHalts(), (QVector<quint8>{0x01, 0x81, 0x02, 0x82}));
        io.closeDevice();
    }

    void configurationSetOnlyWhenItDiffers()
    {
        SimUsbBus bus;
        auto cam = cameraWith({{bulk(0x01), bulk(0x81)}}, 1);
        bus.attach(cam);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(io.openDevice());
        QCOMPARE(cam->events(), (QStringList{"open", "claim 0"}));
    }

    void alternateSettingOneWhenSettingZeroIsEmpty()
    {
        SimUsbBus bus;
        // Alternate setting 1 has only four endpoints: the pipes come from what that setting really has.
        auto cam = cameraWith({{}, {UsbEndpoint{0x83, 3}, bulk(0x02), bulk(0x86)}});
        bus.attach(cam);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(io.openDevice());
        QVERIFY(cam->events().contains("alt 1"));
        QCOMPARE(io.pipeOut1Address(), quint8(0x02));
        QCOMPARE(io.pipeIn1Address(), quint8(0x86));
        QCOMPARE(io.pipeIn2Address(), quint8(0));

        // Endpoints in setting 0: no alternate setting is selected.
        SimUsbBus bus2;
        auto plain = cameraWith({{bulk(0x01), bulk(0x81)}, {bulk(0x02), bulk(0x82)}});
        bus2.attach(plain);
        ClIoDevice io2(kQ3tKey, true, &bus2);
        QVERIFY(io2.openDevice());
        QVERIFY(!plain->events().contains("alt 1"));
        QCOMPARE(io2.pipeOut1Address(), quint8(0x01));
    }

    void onlyTheFirstMatchingCameraIsOpened()
    {
        SimUsbBus bus;
        auto other = SimModelV1::makeQ3zx(0x0015);
        auto first = SimModelV1::makeQ3t(0x000E);
        auto second = SimModelV1::makeQ3t(0x000E);
        bus.attach(other);
        bus.attach(first);
        bus.attach(second);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(io.openDevice());
        QCOMPARE(first->openHandles(), 1);
        QCOMPARE(second->openHandles(), 0);
        QCOMPARE(other->openHandles(), 0);
        io.closeDevice();
        QCOMPARE(first->openHandles(), 0);
    }

    void noCameraIsNotFound()
    {
        SimUsbBus bus;
        bus.attach(SimModelV1::makeQ3zx(0x0015));
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(!io.openDevice());
        QVERIFY(!io.isOpen());
    }

    void failedOpenGivesBackEverything_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("claim refused") << 0;
        QTest::newRow("alternate setting refused") << 1;
        QTest::newRow("open refused") << 2;
    }
    void failedOpenGivesBackEverything()
    {
        QFETCH(int, fault);
        SimUsbBus bus;
        auto cam = cameraWith({{}, {bulk(0x01), bulk(0x81)}});
        bus.attach(cam);
        if (fault == 0)
            cam->setFailClaim(true);
        else if (fault == 1)
            cam->setFailAltSetting(true);
        else
            cam->setRefuseOpen(true);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(!io.openDevice());
        QCOMPARE(cam->openHandles(), 0);
        QCOMPARE(io.pipeIn1Address(), quint8(0));
        if (fault == 1)
            QVERIFY(cam->events().contains("release 0"));
        cam->setFailClaim(false);
        cam->setFailAltSetting(false);
        cam->setRefuseOpen(false);
        QVERIFY(io.openDevice());
        QCOMPARE(cam->openHandles(), 1);
    }

    void closeReenumeratesOnlyWhenPipesWereFound()
    {
        SimUsbBus bus;
        auto withPipes = SimModelV1::makeQ3t();
        bus.attach(withPipes);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(io.openDevice());
        withPipes->clearLog();
        io.closeDevice();
        QCOMPARE(withPipes->events(), (QStringList{"reset", "release 0", "close"}));
        withPipes->clearLog();
        io.closeDevice(); // twice: nothing more happens
        QVERIFY(withPipes->events().isEmpty());

        SimUsbBus bus2;
        auto noBulk = cameraWith({{UsbEndpoint{0x83, 3}}});
        bus2.attach(noBulk);
        ClIoDevice io2(kQ3tKey, true, &bus2);
        QVERIFY(io2.openDevice()); // no pipe is no failure
        noBulk->clearLog();
        io2.closeDevice();
        QVERIFY(!noBulk->events().contains("reset"));
    }

    void resetPipeTouchesOnlyPipesFound()
    {
        SimUsbBus bus;
        auto cam = SimModelV1::makeQ3t();
        bus.attach(cam);
        ClIoDevice io(kQ3tKey, true, &bus);
        QVERIFY(io.openDevice());
        cam->clearLog();
        io.resetPipe();
        QCOMPARE(cam->clearedHalts(), (QVector<quint8>{0x81, 0x01}));

        SimUsbBus bus2;
        auto two = SimModelV1::makeQ3zx();
        bus2.attach(two);
        ClIoDevice io2(0x09A10015, true, &bus2);
        QVERIFY(io2.openDevice());
        two->clearLog();
        io2.resetPipe();
        QCOMPARE(two->clearedHalts(), (QVector<quint8>{0x81, 0x82, 0x01, 0x02}));
    }

    void transferResults()
    {
        SimUsbBus bus;
        auto cam = SimModelV1::makeQ3t();
        bus.attach(cam);
        ClDeviceInfo presenter(static_cast<int>(kQ3tKey), nullptr);
        ClIoDevice io(kQ3tKey, true, &bus);
        io.setOnLost([&presenter]() { presenter.setConnected(false); });
        QVERIFY(io.openDevice());
        char buf[64] = {};
        unsigned int moved = 99;
        // Nothing queued: the transfer times out, which is a failure.
        QCOMPARE(io.readEP(buf, 32, &moved, 5000), 1);
        QCOMPARE(moved, 0u);
        QCOMPARE(cam->nowMs(), qint64(5000));
        QCOMPARE(cam->transfers().last().timeoutMs, 5000u);
        // A write moves the whole block; the camera answers on the paired IN pipe.
        const QByteArray block = SimModelV1::block(0xE0, 2);
        QCOMPARE(io.writeEP(const_cast<char*>(block.constData()), 32, &moved, 5000), 0);
        QCOMPARE(moved, 32u);
        QCOMPARE(io.readEP(buf, 32, &moved, 5000), 0);
        QCOMPARE(moved, 32u);
        // No second pair on this camera.
        QCOMPARE(io.readEP2(buf, 32, &moved, 5000), 1);
        QCOMPARE(io.writeEP2(buf, 32, &moved, 5000), 1);
        // A stall is a failure too; the camera is still there.
        cam->stall(0x81);
        QCOMPARE(io.readEP(buf, 32, &moved, 5000), 1);
        QVERIFY(presenter.isConnect());
        // The camera gone: a failure that marks the presenter not connected.
        cam->unplug();
        QCOMPARE(io.writeEP(buf, 32, &moved, 5000), 1);
        QVERIFY(!presenter.isConnect());
        io.closeDevice();
    }

    void unplugNoticeReachesTheDriverOnItsThread()
    {
        SimUsbBus bus;
        auto cam = SimModelV1::makeQ3t();
        bus.attach(cam);
        FakeDriver driver;
        ClIoDevice io(kQ3tKey, true, &bus);
        driver.hear(io, kQ3tKey);
        QVERIFY(io.openDevice());
        // The bus reports the removal from its own thread; the driver hears of it on its thread, later.
        std::thread remover([&cam] { cam->unplug(); });
        remover.join();
        QVERIFY(driver.closedKeys.isEmpty());
        QTRY_COMPARE(driver.closedKeys, (QList<int>{static_cast<int>(kQ3tKey)}));
        io.closeDevice();
    }

    void unplugAfterCloseOrWithoutDriverIsIgnored()
    {
        SimUsbBus bus;
        auto cam = SimModelV1::makeQ3t();
        bus.attach(cam);
        FakeDriver driver;
        {
            ClIoDevice io(kQ3tKey, true, &bus);
            driver.hear(io, kQ3tKey);
            QVERIFY(io.openDevice());
            io.closeDevice();
        }
        cam->unplug();
        QTest::qWait(20);
        QVERIFY(driver.closedKeys.isEmpty());

        // The driver deleted between the notice and its delivery.
        cam->replug();
        auto* gone = new FakeDriver;
        ClIoDevice io(kQ3tKey, true, &bus);
        gone->hear(io, kQ3tKey);
        QVERIFY(io.openDevice());
        cam->unplug();
        delete gone;
        QTest::qWait(20);
        // And no driver at all.
        cam->replug();
        ClIoDevice io2(kQ3tKey, true, &bus);
        QVERIFY(io2.openDevice());
        cam->unplug();
        QTest::qWait(20);
    }

    // Pictures taken on a worker thread (as the frame pump does) while the camera is pulled: the exchange
    // fails, the presenter turns not connected, and the driver hears of it on its own thread.
    void unplugWhilePicturesRunOnAnotherThread()
    {
        FakeDriver driver;
        SimUsbBus bus;
        SimModelV1* model = nullptr;
        auto cam = SimModelV1::makeQ3zx(0x0015, &model);
        bus.attach(cam);
        model->setPicture(SimJpeg::encode(SimJpeg::testImage(QSize(160, 120)), 70), QSize());
        ClPresenterQ3zx presenter(0x09A10015, &driver);
        presenter.setUsbBackend(&bus);
        driver.hear(presenter, 0x09A10015);
        QCOMPARE(presenter.open(), 0);
        std::atomic<int> pictures{0};
        std::atomic<int> lastResult{0};
        std::thread source([&] {
            for (int i = 0; i < 100000; ++i) {
                QVariant v = QStringList{"1", "80"};
                const int rc = presenter.CommandPresenter(100, v);
                if (rc != 0) {
                    lastResult = rc;
                    return;
                }
                ++pictures;
            }
        });
        QTRY_VERIFY(pictures.load() > 3);
        std::thread remover([&cam] { cam->unplug(); });
        remover.join();
        QTRY_COMPARE(driver.closedKeys, (QList<int>{0x09A10015}));
        source.join();
        QCOMPARE(lastResult.load(), -13);
        QVERIFY(!presenter.isConnect());
        presenter.close();
    }

    void libusbContextAndEventThread()
    {
        ClUsbContext* ctx = ClUsbContext::instance();
        QCOMPARE(ClUsbContext::instance(), ctx); // one per process
        if (!ctx->isValid())
            QSKIP("libusb cannot start here");
        ctx->setLogLevel(0);
        // Each stop wakes the thread inside its 1 s poll at once. A poll begins after its thread's start, so a
        // stop that waited for it would end no sooner than the poll after the start: four starts and stops take
        // less than the four polls would have lasted.
        constexpr int kStops = 4;
        constexpr qint64 kPollMs = 1000;
        qint64 cycles = 0;
        for (int i = 0; i < kStops; ++i) {
            QElapsedTimer t;
            t.start();
            ctx->startEventThread();
            QVERIFY(ctx->eventThreadRunning());
            QTRY_VERIFY_WITH_TIMEOUT(libusb_event_handler_active(ctx->context()) == 1, 30000); // inside its poll
            ctx->stopEventThread();
            cycles += t.elapsed();
            QVERIFY(!ctx->eventThreadRunning());
        }
        QVERIFY2(cycles < kStops * kPollMs, qPrintable(QString::number(cycles)));
        ctx->startEventThread();
        QVERIFY(ctx->eventThreadRunning());
        ctx->stopEventThread();
        ctx->stopEventThread();
        // The "device left" watch for any device starts the event thread; each watch has its own handle.
        const int first = ctx->watchAnyDevice([] {});
        if (first == 0)
            QSKIP("libusb gives no hot-plug notices here");
        const int second = ctx->watchAnyDevice([] {});
        QVERIFY(second != 0 && second != first);
        QVERIFY(ctx->eventThreadRunning());
        ctx->unwatchDevice(first);
        ctx->unwatchDevice(second);
        ctx->stopEventThread();
    }

    // libusb's results as the driver's own; a camera without permission and one held by another program each
    // get their own advice in the log.
    void libusbStatusMapping_data()
    {
        QTest::addColumn<int>("libusbResult");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("advice");
        QTest::newRow("success") << int(LIBUSB_SUCCESS) << int(UsbStatus::Ok) << "";
        QTest::newRow("time-out") << int(LIBUSB_ERROR_TIMEOUT) << int(UsbStatus::Timeout) << "";
        QTest::newRow("stall") << int(LIBUSB_ERROR_PIPE) << int(UsbStatus::Stall) << "";
        QTest::newRow("gone") << int(LIBUSB_ERROR_NO_DEVICE) << int(UsbStatus::NoDevice) << "";
        QTest::newRow("access") << int(LIBUSB_ERROR_ACCESS) << int(UsbStatus::AccessDenied) << "udev rule";
        QTest::newRow("busy") << int(LIBUSB_ERROR_BUSY) << int(UsbStatus::Busy) << "held by another program";
        QTest::newRow("i/o") << int(LIBUSB_ERROR_IO) << int(UsbStatus::Error) << "";
        QTest::newRow("other") << int(LIBUSB_ERROR_OTHER) << int(UsbStatus::Error) << "";
    }
    void libusbStatusMapping()
    {
        QFETCH(int, libusbResult);
        QFETCH(int, status);
        QFETCH(QString, advice);
        const UsbStatus mapped = ClLibusbDevice::status(libusbResult);
        QCOMPARE(int(mapped), status);
        const QString text = QString::fromLatin1(ClLibusbDevice::advice(mapped));
        if (advice.isEmpty())
            QVERIFY(text.isEmpty());
        else
            QVERIFY2(text.contains(advice), qPrintable(text));
        // The held camera is not sent to the udev rule.
        if (mapped == UsbStatus::Busy)
            QVERIFY(!text.contains(QLatin1String("udev")));
    }

    void libusbBusWithoutCamera()
    {
        if (!ClUsbContext::instance()->isValid())
            QSKIP("libusb cannot start here");
        QVector<AbsUsbBackend::DeviceId> ids;
        QCOMPARE(ClLibusbBackend::instance()->listDevices(&ids), UsbStatus::Ok);
        for (const auto& id : ids) {
            if (id.vendorId == 0x09A1)
                QSKIP("a camera of the maker is attached");
        }
        UsbStatus why = UsbStatus::Ok;
        QVERIFY(!ClLibusbBackend::instance()->openFirst(0x09A1, 0x000E, &why));
        QCOMPARE(why, UsbStatus::NoDevice);
        ClIoDevice io(kQ3tKey, true, ClLibusbBackend::instance());
        QVERIFY(!io.openDevice());
        // A presenter on the real bus: not found.
        ClPresenterQ3t presenter(static_cast<int>(kQ3tKey), nullptr);
        presenter.setUsbBackend(ClLibusbBackend::instance());
        QCOMPARE(presenter.open(), -6);
        QVERIFY(!presenter.isOpen());
    }
};

QTEST_GUILESS_MAIN(TstIoDevice)
#include "tst_iodevice.moc"
