// The HID source on the real hidapi, libudev and hidraw code against HID devices in a umockdev test bed: devices
// present at the start and arriving later, opened through hidraw, with their report descriptors from sysfs.
// (Input reports are not served: hidapi polls the node before it reads, and an emulated node never becomes
// readable.) Each test function runs in a process of its own, with its own test bed.
#include "ClHidrawSource.h"
#include "HidBed.h"
#include "HidDescriptors.h"

#include <QtTest>

#include <mutex>

namespace {

class Seen
{
public:
    bool match(const stHidDevice& device)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices.push_back(device);
        return true;
    }
    std::vector<stHidDevice> devices() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_devices;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<stHidDevice> m_devices;
};

} // namespace

class TestHidrawUmockdev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!umockdevPreloaded())
            QSKIP("needs umockdev's preload library (run under umockdev-wrapper)");
    }

    void presentAndArrivingDevices()
    {
        HidBed hid;
        hid.plug("1-6", 0x046D, 0xC077, HidDescriptors::mouse(), "hidraw0");
        Seen seen;
        ClHidrawSource source;
        QVERIFY(source.open([&seen](const stHidDevice& d) { return seen.match(d); }));
        QCOMPARE(seen.devices().size(), size_t(1));
        const stHidDevice mouse = seen.devices()[0];
        QCOMPARE(mouse.qstrPath, QString("/dev/hidraw0"));
        QCOMPARE(mouse.usVendorId, quint16(0x046D));
        QCOMPARE(mouse.usProductId, quint16(0xC077));
        QCOMPARE(mouse.usUsagePage, quint16(1));
        QCOMPARE(mouse.usUsage, quint16(2));
        QVERIFY(!mouse.vecElement.empty()); // the descriptor came from sysfs and was parsed
        QCOMPARE(ClHidrawSource::readDescriptor("/dev/hidraw0"), HidDescriptors::mouse());

        // A pen plugged in later is found through udev. It goes into the same test bed: a second bed would take
        // over the process's view of the system and receive the uevent on its own sockets.
        hid.plug("1-7", 0x056A, 0x0001, HidDescriptors::pen(), "hidraw1");
        QTRY_COMPARE_WITH_TIMEOUT(seen.devices().size(), size_t(2), 30000);
        QCOMPARE(seen.devices()[1].qstrPath, QString("/dev/hidraw1"));
        QCOMPARE(seen.devices()[1].usUsagePage, quint16(0x0D));
        source.close();
    }

    // A device plugged in after the first scan listed the devices, before it ended, is found through udev.
    void deviceArrivingDuringTheFirstScan()
    {
        HidBed hid;
        hid.plug("1-6", 0x046D, 0xC077, HidDescriptors::mouse(), "hidraw0");
        Seen seen;
        bool bPlugged = false;
        ClHidrawSource source;
        QVERIFY(source.open([&](const stHidDevice& d) {
            if (!bPlugged) {
                bPlugged = true;
                hid.plug("1-7", 0x056A, 0x0001, HidDescriptors::pen(), "hidraw1");
            }
            return seen.match(d);
        }));
        // The scan found the mouse; the monitor, running once the scan has ended (before open() returns, or just
        // after), finds the pen.
        QVERIFY(!seen.devices().empty());
        QCOMPARE(seen.devices()[0].qstrPath, QString("/dev/hidraw0"));
        QTRY_COMPARE_WITH_TIMEOUT(seen.devices().size(), size_t(2), 30000);
        QCOMPARE(seen.devices()[1].qstrPath, QString("/dev/hidraw1"));
        source.close();
    }
};

QTEST_GUILESS_MAIN(TestHidrawUmockdev)
#include "tst_hidrawumockdev.moc"
