// OBCameraLib's real platform code (libusb hot-plug, sysfs, V4L2 and uvcvideo ioctls) against the simulated OB-9 in
// a umockdev test bed. Each test function runs in a process of its own, with its own test bed.
#include "ClOb9LibusbMonitor.h"
#include "ClOb9V4l2System.h"
#include "OBCameraLib.h"
#include "Ob9Bed.h"

#include <QtTest>

#include <chrono>
#include <mutex>

namespace {

struct Notice
{
    bool arrived;
    uint32_t location;
};

class Notices
{
public:
    void add(bool arrived, uint32_t location)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_list.push_back(Notice{arrived, location});
    }
    std::vector<Notice> list() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_list;
    }
    bool waitFor(size_t count, int ms = 5000) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (list().size() < count && std::chrono::steady_clock::now() < end)
            QTest::qWait(10);
        return list().size() >= count;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Notice> m_list;
};

Ob9CaptureNode captureNode()
{
    ClOb9V4l2System system;
    const std::vector<Ob9CaptureNode> nodes = system.captureNodes();
    return nodes.size() == 1 ? nodes.front() : Ob9CaptureNode();
}

} // namespace

class TestOb9Umockdev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hotplugThroughLibusb();
    void arrivalReachesTheHost();
    void captureNodeFromSysfs();
    void v4l2Controls();
    void extensionUnit();
};

void TestOb9Umockdev::initTestCase()
{
    if (!umockdevPreloaded())
        QSKIP("needs umockdev's preload library (run under umockdev-wrapper)");
}

// Arrival and removal through libusb's hot-plug, with the location of the camera's port path and its
// configuration descriptor from sysfs.
void TestOb9Umockdev::hotplugThroughLibusb()
{
    Ob9Bed ob9;
    ob9.plug();
    ClOb9LibusbMonitor monitor;
    Notices notices;
    QCOMPARE(monitor.start([&](bool arrived, uint32_t location) { notices.add(arrived, location); }), kIOReturnSuccess);
    QVERIFY(notices.waitFor(1));
    QVERIFY(notices.list()[0].arrived);
    QCOMPARE(notices.list()[0].location, SimOb9::LOCATION);

    const std::vector<Ob9UsbDevice> devices = monitor.devices();
    QCOMPARE(devices.size(), size_t(1));
    QCOMPARE(QString::fromStdString(devices[0].sysName), QString("1-2.3"));
    std::vector<uint8_t> config;
    QCOMPARE(monitor.configDescriptor(devices[0], &config), kIOReturnSuccess);
    QCOMPARE(config, ob9.cam->configDescriptor());

    ob9.unplug();
    QVERIFY(notices.waitFor(2));
    QVERIFY(!notices.list()[1].arrived);
    QCOMPARE(notices.list()[1].location, SimOb9::LOCATION);
    QVERIFY(monitor.devices().empty());

    ob9.plug();
    QVERIFY(notices.waitFor(3));
    QVERIFY(notices.list()[2].arrived);
    monitor.stop();
}

void onCamera(void* notices, int added)
{
    static_cast<Notices*>(notices)->add(added != 0, 0);
}

// The library on its default platform tells the host of a camera that is present.
void TestOb9Umockdev::arrivalReachesTheHost()
{
    Ob9Bed ob9;
    ob9.plug();
    Notices notices;
    OBCameraLib lib(&onCamera, &notices);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (notices.list().empty() && std::chrono::steady_clock::now() < end)
        lib.runFor(10);
    QCOMPARE(notices.list().size(), size_t(1));
    QVERIFY(notices.list()[0].arrived);
}

// The capture node is found through the video4linux class in sysfs and its driver's answer; the metadata node is
// left out; the location comes from the USB device above the node.
void TestOb9Umockdev::captureNodeFromSysfs()
{
    Ob9Bed ob9;
    ob9.plug();
    ClOb9V4l2System system;
    const std::vector<Ob9CaptureNode> nodes = system.captureNodes();
    QCOMPARE(nodes.size(), size_t(1));
    QCOMPARE(QString::fromStdString(nodes[0].path), QString("/dev/video0"));
    QCOMPARE(nodes[0].locationId, SimOb9::LOCATION);
    ob9.unplug();
    QVERIFY(system.captureNodes().empty());
}

// The camera terminal and processing unit through VIDIOC_QUERYCTRL, G_CTRL and S_CTRL.
void TestOb9Umockdev::v4l2Controls()
{
    Ob9Bed ob9;
    ob9.cam->setControl(2, 2, SimOb9::Control{-20, -64, 64});
    ob9.plug();
    ClOb9V4l2System system;
    IOReturn why = kIOReturnError;
    std::unique_ptr<AbsOb9Controls> controls = system.openControls(captureNode(), &why);
    QVERIFY(controls);
    QCOMPARE(why, kIOReturnSuccess);

    struct Case
    {
        uint8_t request;
        int expected;
    };
    for (const Case& c : {Case{0x81, -20}, Case{0x82, -64}, Case{0x83, 64}}) {
        uint8_t bytes[2] = {};
        Ob9UvcRequest req;
        req.bmRequestType = 0xA1;
        req.bRequest = c.request;
        req.wValue = 2 << 8;
        req.wIndex = 2 << 8;
        req.wLength = 2;
        req.data = bytes;
        QCOMPARE(controls->request(req), kIOReturnSuccess);
        QCOMPARE(int(int16_t(bytes[0] | (bytes[1] << 8))), c.expected);
    }

    uint8_t set[2] = {0x0A, 0x00};
    Ob9UvcRequest req;
    req.bmRequestType = 0x21;
    req.bRequest = 0x01;
    req.wValue = 2 << 8;
    req.wIndex = 2 << 8;
    req.wLength = 2;
    req.data = set;
    QCOMPARE(controls->request(req), kIOReturnSuccess);
    QCOMPARE(ob9.cam->control(2, 2).current, 10);
    const std::vector<SimOb9::SetCur> log = ob9.cam->setCurLog();
    QCOMPARE(log.size(), size_t(1));
    QCOMPARE(log[0].data, std::vector<uint8_t>({0x0A, 0x00}));
}

// Extension unit 3 through UVCIOC_CTRL_QUERY, byte for byte both ways.
void TestOb9Umockdev::extensionUnit()
{
    Ob9Bed ob9;
    ob9.cam->setControl(3, 10, SimOb9::Control{7, 0, 255});
    ob9.plug();
    ClOb9V4l2System system;
    IOReturn why = kIOReturnError;
    std::unique_ptr<AbsOb9Controls> controls = system.openControls(captureNode(), &why);
    QVERIFY(controls);

    uint8_t byte = 0;
    Ob9UvcRequest get;
    get.bmRequestType = 0xA1;
    get.bRequest = 0x81;
    get.wValue = 10 << 8;
    get.wIndex = 3 << 8;
    get.wLength = 1;
    get.data = &byte;
    QCOMPARE(controls->request(get), kIOReturnSuccess);
    QCOMPARE(int(byte), 7);

    uint8_t value = 0x42;
    Ob9UvcRequest set = get;
    set.bmRequestType = 0x21;
    set.bRequest = 0x01;
    set.data = &value;
    QCOMPARE(controls->request(set), kIOReturnSuccess);
    QCOMPARE(ob9.cam->control(3, 10).current, 0x42);

    // A selector the camera does not know stalls.
    Ob9UvcRequest unknown = get;
    unknown.wValue = 5 << 8;
    QVERIFY(controls->request(unknown) != kIOReturnSuccess);
}

QTEST_GUILESS_MAIN(TestOb9Umockdev)
#include "tst_ob9umockdev.moc"
