// The bulk transport on the real libusb bus against the simulated vendor-USB camera in a umockdev test bed:
// configuring, claiming, bulk transfers both ways, a stall, and the "device left" watch. Each test function runs
// in a process of its own, with its own test bed.
#include "ClIoDevice.h"
#include "ClLibusbBackend.h"
#include "SimModelV1.h"
#include "VendorBed.h"

#include <QtTest>

namespace {
constexpr unsigned int kQ3tKey = 0x09A1000E;
}

class TstIoDeviceUmockdev : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!umockdevPreloaded())
            QSKIP("needs umockdev's preload library (run under umockdev-wrapper)");
    }

    void bulkTransfers()
    {
        VendorBed vendor(SimModelV1::makeQ3t());
        vendor.plug();
        QVector<AbsUsbBackend::DeviceId> ids;
        QCOMPARE(ClLibusbBackend::instance()->listDevices(&ids), UsbStatus::Ok);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(ids[0].productId, quint16(0x000E));

        ClIoDevice io(kQ3tKey, true, ClLibusbBackend::instance());
        QVERIFY(io.openDevice());
        const QStringList events = vendor.camera->events();
        QVERIFY2(events.contains("set-configuration 1") && events.contains("claim 0"), qPrintable(events.join(',')));
        QCOMPARE(io.pipeOut1Address(), quint8(0x01));
        QCOMPARE(io.pipeIn1Address(), quint8(0x81));

        // A write moves the whole block; the camera answers on the paired IN pipe.
        const QByteArray block = SimModelV1::block(0xE0, 2);
        unsigned int moved = 0;
        QCOMPARE(io.writeEP(const_cast<char*>(block.constData()), 32, &moved, 2000), 0);
        QCOMPARE(moved, 32u);
        char buf[64] = {};
        QCOMPARE(io.readEP(buf, 32, &moved, 2000), 0);
        QCOMPARE(moved, 32u);
        const QVector<SimTransfer> transfers = vendor.camera->transfers();
        QVERIFY(transfers.size() >= 2);
        QCOMPARE(transfers[0].endpoint, quint8(0x01));
        QCOMPARE(transfers[0].data, block.left(32));
        QCOMPARE(QByteArray(buf, 32), transfers[1].data);

        // Nothing to read: libusb's own time-out ends the transfer, a failure.
        QCOMPARE(io.readEP(buf, 32, &moved, 100), 1);
        QCOMPARE(moved, 0u);
        // A stall is a failure; the transport clears it.
        vendor.camera->stall(0x81);
        QCOMPARE(io.readEP(buf, 32, &moved, 2000), 1);
        QVERIFY(vendor.camera->clearedHalts().contains(0x81));
        io.closeDevice();
        QVERIFY(vendor.camera->events().contains("release 0"));
    }

    void removalWatch()
    {
        VendorBed vendor(SimModelV1::makeQ3t());
        vendor.plug();
        QObject receiver;
        int notices = 0;
        ClIoDevice io(kQ3tKey, true, ClLibusbBackend::instance());
        io.setUnplugNotice(&receiver, [&notices] { ++notices; });
        QVERIFY(io.openDevice());
        vendor.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(notices, 1, 20000);
        char buf[32] = {};
        unsigned int moved = 0;
        QCOMPARE(io.readEP(buf, 32, &moved, 500), 1);
        io.closeDevice();
    }
};

QTEST_GUILESS_MAIN(TstIoDeviceUmockdev)
#include "tst_iodeviceumockdev.moc"
