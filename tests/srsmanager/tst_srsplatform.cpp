// The receiver manager's platform side: HID interfaces and report descriptors from sysfs.
#include "ClSrsSysfsBus.h"
#include "ClSrsUdevMonitor.h"

#include <QtTest>

class TestSrsPlatform : public QObject
{
    Q_OBJECT

private slots:
    void hidInterfacesFromSysfs();
    void udevMonitorStartsQuietly();
    void udevEventsThatAreChanges();

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

void TestSrsPlatform::hidInterfacesFromSysfs()
{
    QTemporaryDir dir;
    const QString devices = dir.path() + "/bus/usb/devices/";
    // The receiver on 1-2 (bus 1, address 5) with two HID interfaces; a camera's video interface on 1-1.
    write(devices + "1-2/idVendor", "09a1\n");
    write(devices + "1-2/idProduct", "0400\n");
    write(devices + "1-2/busnum", "1\n");
    write(devices + "1-2/devnum", "5\n");
    for (int i = 0; i < 2; ++i) {
        const QString iface = devices + QStringLiteral("1-2:1.%1/").arg(i);
        write(iface + "bInterfaceClass", "03\n");
        write(iface + "bInterfaceSubClass", "01\n");
        write(iface + "bInterfaceNumber", QByteArray("0") + QByteArray::number(i) + "\n");
    }
    write(devices + "1-2:1.0/0003:09A1:0400.0001/report_descriptor", QByteArray("\x06\x05\xFF\x09\x01", 5));
    write(devices + "1-1/idVendor", "09a1\n");
    write(devices + "1-1/idProduct", "001f\n");
    write(devices + "1-1/busnum", "1\n");
    write(devices + "1-1/devnum", "3\n");
    write(devices + "1-1:1.0/bInterfaceClass", "0e\n");
    write(devices + "usb1/idVendor", "1d6b\n");

    ClSrsSysfsBus bus(dir.path().toStdString());
    const std::vector<SrsHidInterface> found = bus.hidInterfaces();
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].sysName, std::string("1-2:1.0"));
    QCOMPARE(int(found[0].interfaceClass), 3);
    QCOMPARE(int(found[0].interfaceSubClass), 1);
    QCOMPARE(int(found[1].interfaceNumber), 1);
    QCOMPARE(found[0].vendorId, uint16_t(0x09A1));
    QCOMPARE(found[0].productId, uint16_t(0x0400));
    QCOMPARE(int(found[0].busNumber), 1);
    QCOMPARE(int(found[0].deviceAddress), 5);

    std::vector<uint8_t> report;
    QCOMPARE(bus.reportDescriptor(found[0], &report), kIOReturnSuccess);
    QCOMPARE(report, (std::vector<uint8_t>{0x06, 0x05, 0xFF, 0x09, 0x01}));
    // No HID driver bound yet: no descriptor to read.
    QVERIFY(bus.reportDescriptor(found[1], &report) != kIOReturnSuccess);

    // Claimed by the manager, the interface has no HID driver and sysfs no descriptor: the copy read before
    // serves, for this device only.
    QVERIFY(QDir(devices + "1-2:1.0/0003:09A1:0400.0001").removeRecursively());
    report.clear();
    QCOMPARE(bus.reportDescriptor(found[0], &report), kIOReturnSuccess);
    QCOMPARE(report, (std::vector<uint8_t>{0x06, 0x05, 0xFF, 0x09, 0x01}));
    SrsHidInterface replugged = found[0];
    replugged.deviceAddress = 6;
    QVERIFY(bus.reportDescriptor(replugged, &report) != kIOReturnSuccess);
}

void TestSrsPlatform::udevMonitorStartsQuietly()
{
    ClSrsUdevMonitor monitor;
    // Without udev (a container) there is no descriptor; with it nothing is waiting yet.
    if (monitor.fd() >= 0)
        QVERIFY(!monitor.drain());
}

QTEST_APPLESS_MAIN(TestSrsPlatform)
// Which udev events start a search: HID devices coming or going, except where the manager's own claim or release
// of the receiver's interfaces moved the HID driver; the receiver's USB device coming or going.
void TestSrsPlatform::udevEventsThatAreChanges()
{
    ClSrsUdevMonitor monitor;
    const char* hid0 = "/devices/pci0000:00/usb1/1-2/1-2:1.0/0003:09A1:0400.0001";
    const char* other = "/devices/pci0000:00/usb1/1-1/1-1:1.0/0003:046D:C077.0002";
    const char* hub = "/devices/pci0000:00/usb1/1-2.1/1-2.1:1.0/0003:046D:C077.0003";
    QVERIFY(monitor.isChange("remove", "hid", nullptr, "0003:09A1:0400.0001", hid0, nullptr));
    QVERIFY(!monitor.isChange("change", "hid", nullptr, "0003:09A1:0400.0001", hid0, nullptr));
    QVERIFY(!monitor.isChange("bind", "usb", "usb_device", "1-2", "/devices/pci0000:00/usb1/1-2", "9a1/400/100"));
    QVERIFY(!monitor.isChange("add", "usb", "usb_device", "1-1", "/devices/pci0000:00/usb1/1-1", "46d/c077/100"));
    QVERIFY(!monitor.isChange("add", "usb", "usb_interface", "1-2:1.0", "/devices/pci0000:00/usb1/1-2/1-2:1.0",
                              "9a1/400/100"));

    monitor.ownDevice("1-2");
    QVERIFY(!monitor.isChange("remove", "hid", nullptr, "0003:09A1:0400.0001", hid0, nullptr));
    QVERIFY(!monitor.isChange("add", "hid", nullptr, "0003:09A1:0400.0001", hid0, nullptr));
    QVERIFY(monitor.isChange("add", "hid", nullptr, "0003:046D:C077.0002", other, nullptr));
    QVERIFY(monitor.isChange("add", "hid", nullptr, "0003:046D:C077.0003", hub, nullptr)); // behind a hub on 1-2.1
    // The unplug ends the ownership: the next receiver on that port is new.
    QVERIFY(monitor.isChange("remove", "usb", "usb_device", "1-2", "/devices/pci0000:00/usb1/1-2", "9a1/400/100"));
    QVERIFY(monitor.isChange("add", "hid", nullptr, "0003:09A1:0400.0004", hid0, nullptr));
}

#include "tst_srsplatform.moc"
