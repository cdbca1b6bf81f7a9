// The platform side of OBCameraLib: descriptor walk, location ids, capture nodes and descriptors from sysfs.
#include "ClOb9LibusbMonitor.h"
#include "ClOb9V4l2Controls.h"
#include "ClOb9V4l2System.h"
#include "FakeSysfsTree.h"
#include "Ob9Descriptors.h"
#include "Ob9Location.h"
#include "SimOb9.h"

#include <QtTest>

#include <cerrno>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>
#include <map>

class TestOb9Platform : public QObject
{
    Q_OBJECT

private slots:
    void mjpegSizesFromSimulatedCamera();
    void descriptorWalkEdges_data();
    void descriptorWalkEdges();
    void locationIds_data();
    void locationIds();
    void captureNodesCarryTheirUsbLocation();
    void configDescriptorFromSysfs();
    void soundCardsFromProcfs();
    void controlsThroughV4l2();
};

void TestOb9Platform::mjpegSizesFromSimulatedCamera()
{
    SimOb9 cam;
    const std::vector<uint8_t> d = cam.configDescriptor();
    std::vector<Ob9Descriptors::Size> sizes;
    int told = 0;
    // The callback is called once for each size the walk reports, so the count of four must match
    // the size list below.
    QVERIFY(Ob9Descriptors::mjpegSizes(d.data(), d.size(), &sizes, [&](uint32_t, uint32_t) { ++told; }));
    const std::vector<Ob9Descriptors::Size> expected = {{640, 480}, {1280, 720}, {1920, 1080}, {320, 240}};
    QVERIFY(sizes == expected); // the uncompressed 160 x 120 is not among them
    QCOMPARE(told, 4);
}

namespace {

// Builds a configuration descriptor: a 9-byte header followed by the given parts, with the total
// length written low byte first into bytes 2 and 3. For example, the header, IAD_VIDEO, IF_VC,
// IF_VS, format(1) and one frame make 9 + 8 + 9 + 9 + 11 + 30 = 76 bytes, so byte 2 is 76 and byte
// 3 is 0.
std::vector<uint8_t> config(std::vector<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> d = {9, 0x02, 0, 0, 2, 1, 0, 0x80, 0xFA};
    for (const auto& p : parts)
        d.insert(d.end(), p.begin(), p.end());
    d[2] = static_cast<uint8_t>(d.size());
    d[3] = static_cast<uint8_t>(d.size() >> 8);
    return d;
}

const std::vector<uint8_t> IAD_VIDEO = {8, 0x0B, 0, 2, 14, 3, 0, 0};
// Only the bytes that differ from IAD_VIDEO separate the two associations; the "audio association
// ignored" row shows that no sizes are taken from behind this one.
const std::vector<uint8_t> IAD_AUDIO = {8, 0x0B, 2, 2, 1, 0, 0, 0};
const std::vector<uint8_t> IF_VC = {9, 0x04, 0, 0, 1, 14, 1, 0, 0};
const std::vector<uint8_t> IF_VS = {9, 0x04, 1, 0, 0, 14, 2, 0, 0};
// Byte 4 announces how many frame descriptors follow, and the walk takes no more than that many
// frames after the format.
std::vector<uint8_t> format(uint8_t frames)
{
    return {11, 0x24, 0x06, 1, frames, 1, 1, 0, 0, 0, 0};
}
// Width and height are written low byte first at offsets 5 to 8, and the rest is padded with zeros
// to 30 bytes. For example, 1280 gives 0x00, 0x05 and 720 gives 0xD0, 0x02.
std::vector<uint8_t> frame(unsigned w, unsigned h)
{
    std::vector<uint8_t> f = {30, 0x24, 0x07, 1, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
    f.resize(30, 0);
    return f;
}

} // namespace

// Registers the byte vector with the meta-type system so that it can be used as a QTest data
// column.
Q_DECLARE_METATYPE(std::vector<uint8_t>)

void TestOb9Platform::descriptorWalkEdges_data()
{
    QTest::addColumn<std::vector<uint8_t>>("bytes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("sizes");

    QTest::newRow("plain") << config({IAD_VIDEO, IF_VC, IF_VS, format(2), frame(640, 480), frame(1280, 720)}) << true
                           << "640x480 1280x720";
    QTest::newRow("frame before format skipped")
        << config({IAD_VIDEO, IF_VC, IF_VS, frame(99, 99), format(1), frame(640, 480)}) << true << "640x480";
    // format(1) announces a single frame, so the 1280 x 720 frame after it is not taken.
    QTest::newRow("stops when the table is full")
        << config({IAD_VIDEO, IF_VC, IF_VS, format(1), frame(640, 480), frame(1280, 720)}) << true << "640x480";
    QTest::newRow("fewer frames than announced")
        << config({IAD_VIDEO, IF_VC, IF_VS, format(3), frame(640, 480)}) << true << "640x480";
    QTest::newRow("audio association ignored")
        << config({IAD_AUDIO, IF_VC, IF_VS, format(1), frame(640, 480)}) << false << "";
    // The format and 1 x 1 frame placed after IF_VC belong to the control interface, so only the
    // frame after IF_VS is reported.
    QTest::newRow("class descriptors of the control interface ignored")
        << config({IAD_VIDEO, IF_VC, format(1), frame(1, 1), IF_VS, format(1), frame(640, 480)}) << true << "640x480";
    std::vector<uint8_t> cut = config({IAD_VIDEO, IF_VC, IF_VS, format(2), frame(640, 480), frame(1280, 720)});
    // This removes 10 bytes from the last 30-byte frame. The header still states the uncut length,
    // so the walk must go by the bytes it is given and not by the stated total.
    cut.resize(cut.size() - 10);
    QTest::newRow("truncated last descriptor") << cut << true << "640x480";
    // A descriptor whose length byte is 0 is appended, and the stated total is updated to include
    // it. The walk must end there and keep the 640 x 480 found before it.
    std::vector<uint8_t> zero = config({IAD_VIDEO, IF_VC, IF_VS, format(2), frame(640, 480)});
    zero.push_back(0);
    zero.push_back(0x24);
    zero[2] = static_cast<uint8_t>(zero.size());
    QTest::newRow("zero length") << zero << true << "640x480";
    // An empty buffer finds nothing and reports false.
    QTest::newRow("empty") << std::vector<uint8_t>() << false << "";
}

void TestOb9Platform::descriptorWalkEdges()
{
    QFETCH(std::vector<uint8_t>, bytes);
    QFETCH(bool, found);
    QFETCH(QString, sizes);
    std::vector<Ob9Descriptors::Size> out;
    // No callback is passed here, unlike the call in mjpegSizesFromSimulatedCamera.
    QCOMPARE(Ob9Descriptors::mjpegSizes(bytes.data(), bytes.size(), &out), found);
    QStringList text;
    for (const auto& s : out)
        text << QStringLiteral("%1x%2").arg(s.first).arg(s.second);
    QCOMPARE(text.join(' '), sizes);
}

void TestOb9Platform::locationIds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("location");
    QTest::newRow("root port") << "1-2" << 0x01200000u;
    QTest::newRow("behind a hub") << "3-1.4" << 0x03140000u;
    QTest::newRow("deep") << "2-1.2.3.4" << 0x02123400u;
    // An interface name (one with a colon), a root hub, a missing port and a non-numeric port all
    // map to 0.
    QTest::newRow("interface") << "1-2:1.0" << 0u;
    QTest::newRow("root hub") << "usb1" << 0u;
    QTest::newRow("no port") << "1-" << 0u;
    QTest::newRow("letters") << "1-a" << 0u;
}

void TestOb9Platform::locationIds()
{
    QFETCH(QString, name);
    QFETCH(uint, location);
    QCOMPARE(Ob9Location::fromSysName(name.toStdString()), uint32_t(location));
    // This checks the other direction: bus 3 with ports {1, 4} must produce the same name and id
    // that fromSysName parses in the rows above.
    const uint8_t ports[] = {1, 4};
    QCOMPARE(Ob9Location::sysName(3, ports, 2), std::string("3-1.4"));
    QCOMPARE(Ob9Location::fromPorts(3, ports, 2), 0x03140000u);
}

void TestOb9Platform::captureNodesCarryTheirUsbLocation()
{
    FakeSysfsTree tree;
    QVERIFY(tree.isValid());
    tree.addPlatformNode(0, "vivid");
    tree.addUsbDevice("1-2", "09a1", "001f", "OB-9");
    tree.addUsbNode("1-2", 2, 0, "OB-9");
    tree.addUsbNode("1-2", 3, 1, "OB-9"); // metadata node
    tree.addUsbNode("1-2", 10, 0, "OB-9");
    // The third root, for procfs, does not exist, so audioDevices below has nothing to read and
    // returns an empty list.
    ClOb9V4l2System video(tree.sysRoot().toStdString(), tree.devRoot().toStdString(), "/nonexistent");
    const std::vector<Ob9CaptureNode> nodes = video.captureNodes();
    // There are four nodes. The metadata node at index 1 of the USB device is left out, which
    // leaves the platform node plus two USB nodes.
    QCOMPARE(nodes.size(), size_t(3));
    QCOMPARE(nodes[0].path, tree.devRoot().toStdString() + "/video0");
    // The platform node has no USB device above it, so its location is 0, while the "1-2" device
    // gives 0x01200000.
    QCOMPARE(nodes[0].locationId, 0u);
    QCOMPARE(nodes[1].path, tree.devRoot().toStdString() + "/video2");
    QCOMPARE(nodes[1].locationId, 0x01200000u);
    QCOMPARE(nodes[2].path, tree.devRoot().toStdString() + "/video10"); // numeric order
    IOReturn why = kIOReturnSuccess;
    // The device node does not exist under the fake dev root, so opening its controls fails with
    // "no device".
    QVERIFY(!video.openControls(nodes[1], &why));
    QCOMPARE(why, kIOReturnNoDevice);
    QVERIFY(video.audioDevices().empty());
}

void TestOb9Platform::configDescriptorFromSysfs()
{
    QTemporaryDir dir;
    const QString devDir = dir.path() + "/bus/usb/devices/1-2.3";
    QVERIFY(QDir().mkpath(devDir));
    SimOb9 cam;
    const std::vector<uint8_t> config = cam.configDescriptor();
    // The file holds 18 bytes ahead of the configuration and a 9-byte block after it. The monitor
    // must return exactly the configuration, dropping both.
    QByteArray file(18, '\x12');
    file.append(reinterpret_cast<const char*>(config.data()), int(config.size()));
    file.append(QByteArray(9, '\x09')); // a second configuration
    QFile out(devDir + "/descriptors");
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    ClOb9LibusbMonitor monitor(dir.path().toStdString());
    std::vector<uint8_t> bytes;
    // 0x01230000 is the location of "1-2.3" under the bus-and-nibble scheme. "1-2.4" below has no
    // directory, so it answers "no device".
    QCOMPARE(monitor.configDescriptor(Ob9UsbDevice{0x01230000, "1-2.3"}, &bytes), kIOReturnSuccess);
    QVERIFY(bytes == config);
    QCOMPARE(monitor.configDescriptor(Ob9UsbDevice{0x01240000, "1-2.4"}, &bytes), kIOReturnNoDevice);
}

void TestOb9Platform::soundCardsFromProcfs()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/asound"));
    QFile cards(dir.path() + "/asound/cards");
    QVERIFY(cards.open(QIODevice::WriteOnly));
    // Each card takes two lines, and only the first line of each starts with the card number, so
    // two entries are expected and not four.
    cards.write(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                "                      HDA Intel PCH at 0xf7f10000 irq 33\n"
                " 2 [OB9w           ]: USB-Audio - OB-9/OB-9w\n"
                "                      TAVO OB-9/OB-9w at usb-0000:00:14.0-2.3, high speed\n");
    cards.close();
    ClOb9V4l2System video("/nonexistent", "/nonexistent", dir.path().toStdString());
    const auto devices = video.audioDevices();
    QCOMPARE(devices.size(), size_t(2));
    // The number is the card index taken from the file (2), not the entry's position in the list.
    QCOMPARE(devices[1].first, 2u);
    QVERIFY(devices[1].second.find("OB-9/OB-9w") != std::string::npos);
}

namespace {

// uvcvideo's side of the camera's controls: V4L2 controls with ranges, and the extension unit.
struct FakeNode
{
    struct Ctrl
    {
        int32_t value, minimum, maximum;
    };
    // Only these three controls exist; any other id answers EINVAL.
    std::map<uint32_t, Ctrl> ctrls = {
        {V4L2_CID_BRIGHTNESS, {-10, -64, 64}},
        {V4L2_CID_FOCUS_ABSOLUTE, {100, 0, 1023}},
        {V4L2_CID_FOCUS_AUTO, {1, 0, 1}},
    };
    // Each VIDIOC_S_CTRL is logged here with the value it stored, in call order.
    std::vector<std::pair<uint32_t, int32_t>> sets;
    std::vector<uvc_xu_control_query> queries;
    // When this is non-zero, every request returns it at once as a positive errno, before any
    // control is looked up.
    int failWith = 0;

    // Stands in for the ioctl call that the controls are built with. It returns 0 or an errno
    // value.
    int ioctl(unsigned long request, void* arg)
    {
        if (failWith)
            return failWith;
        if (request == UVCIOC_CTRL_QUERY) {
            auto* q = static_cast<uvc_xu_control_query*>(arg);
            queries.push_back(*q);
            // A current-value query on the extension unit writes 0x5A, so the test can see that
            // the reply is copied back into the caller's bytes.
            if (q->query == 0x81)
                q->data[0] = 0x5A;
            return 0;
        }
        // VIDIOC_QUERYCTRL carries a v4l2_queryctrl, and G_CTRL and S_CTRL carry a v4l2_control,
        // so the id is read from whichever struct the request uses.
        const uint32_t id =
            request == VIDIOC_QUERYCTRL ? static_cast<v4l2_queryctrl*>(arg)->id : static_cast<v4l2_control*>(arg)->id;
        auto it = ctrls.find(id);
        if (it == ctrls.end())
            return EINVAL;
        if (request == VIDIOC_QUERYCTRL) {
            static_cast<v4l2_queryctrl*>(arg)->minimum = it->second.minimum;
            static_cast<v4l2_queryctrl*>(arg)->maximum = it->second.maximum;
        } else if (request == VIDIOC_G_CTRL) {
            static_cast<v4l2_control*>(arg)->value = it->second.value;
        } else if (request == VIDIOC_S_CTRL) {
            it->second.value = static_cast<v4l2_control*>(arg)->value;
            sets.emplace_back(id, it->second.value);
        }
        return 0;
    }
};

// Builds the request in the form a host sends on the wire. Request 0x01 gets the direction byte
// 0x21 and every other request gets 0xA1. The selector goes in the high byte of wValue and the
// unit in the high byte of wIndex, so unit 2, selector 2 gives wValue 0x0200 and wIndex 0x0200.
// The length is taken from the data size.
IOReturn uvcRequest(AbsOb9Controls& controls, uint8_t request, int unit, int selector, std::vector<uint8_t>* data)
{
    Ob9UvcRequest req;
    req.bmRequestType = request == 0x01 ? 0x21 : 0xA1;
    req.bRequest = request;
    req.wValue = static_cast<uint16_t>(selector << 8);
    req.wIndex = static_cast<uint16_t>(unit << 8);
    req.wLength = static_cast<uint16_t>(data->size());
    req.data = data->data();
    return controls.request(req);
}

} // namespace

void TestOb9Platform::controlsThroughV4l2()
{
    FakeNode node;
    // The controls are given a callable in place of an open file's ioctl, so every call reaches
    // FakeNode.
    ClOb9V4l2Controls controls([&](unsigned long request, void* arg) { return node.ioctl(request, arg); });
    std::vector<uint8_t> two(2), one(1);

    QCOMPARE(uvcRequest(controls, 0x81, 2, 2, &two), kIOReturnSuccess); // brightness -10
    // Read low byte first, 0xF6, 0xFF is 0xFFF6, which is -10 as a signed 16-bit value.
    QCOMPARE(two, (std::vector<uint8_t>{0xF6, 0xFF}));
    QCOMPARE(uvcRequest(controls, 0x82, 2, 2, &two), kIOReturnSuccess);
    // 0xFFC0 is -64, the brightness minimum.
    QCOMPARE(two, (std::vector<uint8_t>{0xC0, 0xFF}));
    QCOMPARE(uvcRequest(controls, 0x83, 1, 6, &two), kIOReturnSuccess);
    // Unit 1, selector 6 is the focus control, and 0x03FF is its maximum of 1023.
    QCOMPARE(two, (std::vector<uint8_t>{0xFF, 0x03}));

    two = {0xEC, 0xFF}; // -20: a signed control
    QCOMPARE(uvcRequest(controls, 0x01, 2, 2, &two), kIOReturnSuccess);
    two = {0xFF, 0x03};
    QCOMPARE(uvcRequest(controls, 0x01, 1, 6, &two), kIOReturnSuccess);
    one = {0};
    QCOMPARE(uvcRequest(controls, 0x01, 1, 8, &one), kIOReturnSuccess);
    // This shows the mapping from unit and selector to V4L2 ids: (2, 2) to brightness, (1, 6) to
    // absolute focus and (1, 8) to auto focus. The brightness value arrives sign-extended as -20.
    QCOMPARE(node.sets,
             (std::vector<std::pair<uint32_t, int32_t>>{
                 {V4L2_CID_BRIGHTNESS, -20}, {V4L2_CID_FOCUS_ABSOLUTE, 1023}, {V4L2_CID_FOCUS_AUTO, 0}}));

    // The extension unit goes to uvcvideo as it is.
    one = {0};
    QCOMPARE(uvcRequest(controls, 0x81, 3, 10, &one), kIOReturnSuccess);
    // The query goes through unchanged: unit, selector, query code and size are all the same as in
    // the request.
    QCOMPARE(node.queries.size(), size_t(1));
    QCOMPARE(int(node.queries[0].unit), 3);
    QCOMPARE(int(node.queries[0].selector), 10);
    QCOMPARE(int(node.queries[0].query), 0x81);
    QCOMPARE(int(node.queries[0].size), 1);
    QCOMPARE(one[0], uint8_t(0x5A));

    QCOMPARE(uvcRequest(controls, 0x81, 2, 3, &two), kIOReturnUnsupported); // contrast: not the camera's
    QCOMPARE(uvcRequest(controls, 0x81, 2, 8, &two), kIOReturnError);       // sharpness: the node lacks it
    // ENODEV maps to "no device" and EACCES to "not privileged". These apply to gets and sets
    // alike.
    node.failWith = ENODEV;
    QCOMPARE(uvcRequest(controls, 0x81, 1, 6, &two), kIOReturnNoDevice);
    node.failWith = EACCES;
    QCOMPARE(uvcRequest(controls, 0x01, 1, 6, &two), kIOReturnNotPrivileged);
}

QTEST_APPLESS_MAIN(TestOb9Platform)
#include "tst_ob9platform.moc"
