/*
 * Drives UVCCameraControl through V4l2UvcPort against FakeV4l2Io. The fake records every ioctl
 * with its request, id and value, and holds one value per V4L2 control, while a FakeUvcCamera
 * answers extension-unit queries. Each test gets fresh objects from init, calls the control or the
 * port, then checks the recorded calls, the node's values and the log lines UvcLogCatcher holds.
 * Covered: UVC rows to V4L2 ids, signed and bitmap conversion, requests refused before any ioctl,
 * failing ioctls, extension traffic over UVCIOC_CTRL_QUERY, and format and interval enumeration in
 * 100 ns units.
 */
#include "FakeV4l2Io.h"
#include "UVCCameraControl.h"
#include "UvcLogCatcher.h"
#include "V4l2ControlMap.h"
#include "V4l2UvcPort.h"

#include <QtTest>

#include <linux/uvcvideo.h>
#include <linux/videodev2.h>

// Lets the frameIntervals_data table carry a FakeV4l2Io::Format column through QTest::addColumn
// and QFETCH.
Q_DECLARE_METATYPE(FakeV4l2Io::Format)

// The Linux port: UVC requests turned into V4L2 and uvcvideo ioctls, on a simulated node.
class TstUvcV4l2 : public QObject
{
    Q_OBJECT
private:
    std::shared_ptr<FakeV4l2Io> m_io;
    std::shared_ptr<FakeUvcCamera> m_cam;
    std::shared_ptr<V4l2UvcPort> m_port;
    std::unique_ptr<UVCCameraControl> m_ctl;

    // The most recent ioctl the fake saw; QList::last needs a non-empty list, so call this only
    // after the code under test has issued an ioctl.
    FakeV4l2Io::Call lastCall() const { return m_io->calls().last(); }

private slots:
    // Runs before every test, so each test starts with a fresh node and camera; the port shares
    // the node and the control shares the port.
    void init()
    {
        m_io = std::make_shared<FakeV4l2Io>();
        m_cam = std::make_shared<FakeUvcCamera>();
        m_io->setExtensionCamera(m_cam);
        m_port = std::make_shared<V4l2UvcPort>(m_io);
        m_ctl = std::make_unique<UVCCameraControl>(m_port, 0);
    }

    // clang-format off
    void mapping_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("value");
        QTest::newRow("brightness") << int(UVC_ROW_BRIGHTNESS) << uint(V4L2_CID_BRIGHTNESS) << 12;
        QTest::newRow("contrast") << int(UVC_ROW_CONTRAST) << uint(V4L2_CID_CONTRAST) << 40;
        QTest::newRow("hue") << int(UVC_ROW_HUE) << uint(V4L2_CID_HUE) << 300;
        QTest::newRow("saturation") << int(UVC_ROW_SATURATION) << uint(V4L2_CID_SATURATION) << 50;
        QTest::newRow("sharpness") << int(UVC_ROW_SHARPNESS) << uint(V4L2_CID_SHARPNESS) << 5;
        QTest::newRow("gamma") << int(UVC_ROW_GAMMA) << uint(V4L2_CID_GAMMA) << 220;
        QTest::newRow("gain") << int(UVC_ROW_GAIN) << uint(V4L2_CID_GAIN) << 7;
        QTest::newRow("white balance") << int(UVC_ROW_WHITE_BALANCE) << uint(V4L2_CID_WHITE_BALANCE_TEMPERATURE) << 5000;
        QTest::newRow("backlight") << int(UVC_ROW_BACKLIGHT) << uint(V4L2_CID_BACKLIGHT_COMPENSATION) << 2;
        QTest::newRow("power line") << int(UVC_ROW_POWER_LINE) << uint(V4L2_CID_POWER_LINE_FREQUENCY) << 2;
        QTest::newRow("zoom") << int(UVC_ROW_ZOOM) << uint(V4L2_CID_ZOOM_ABSOLUTE) << 250;
        QTest::newRow("focus") << int(UVC_ROW_FOCUS) << uint(V4L2_CID_FOCUS_ABSOLUTE) << 512;
        QTest::newRow("exposure") << int(UVC_ROW_EXPOSURE) << uint(V4L2_CID_EXPOSURE_ABSOLUTE) << 1250;
    }
    // clang-format on

    void mapping()
    {
        QFETCH(int, row);
        QFETCH(uint, id);
        QFETCH(int, value);
        const auto r = UvcControlRow(row);
        QVERIFY(m_ctl->setValue(float(value), r));
        // A set reaches the node as one VIDIOC_S_CTRL on the mapped id, and the node then holds
        // the value unchanged.
        QCOMPARE(lastCall().request, (unsigned long)VIDIOC_S_CTRL);
        QCOMPARE(lastCall().id, id);
        QCOMPARE(m_io->value(id), value);
        // Cleared so that lastCall below sees the read and not the write.
        m_io->clearCalls();
        QCOMPARE(m_ctl->getValue(r), float(value));
        QCOMPARE(lastCall().request, (unsigned long)VIDIOC_G_CTRL);
        QCOMPARE(lastCall().id, id);
        // The range comes from one VIDIOC_QUERYCTRL per bound.
        m_io->clearCalls();
        m_ctl->getRange(r);
        const auto calls = m_io->calls();
        // Four calls in all: the current value through VIDIOC_G_CTRL first, then the three
        // queries.
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[0].request, (unsigned long)VIDIOC_G_CTRL);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(calls[i].request, (unsigned long)VIDIOC_QUERYCTRL);
    }

    void signedValuesTravelAsTwosComplement()
    {
        m_io->setValue(V4L2_CID_BRIGHTNESS, -10);
        // The node holds -10 and the 2-byte read returns it as 16-bit two's complement: 65536 - 10
        // = 65526.
        QCOMPARE(m_ctl->getDataFor(0x81, 2, 2, 2), 65526LL);
        const UvcControlRange r = m_ctl->getRangeBrightness();
        // The bounds come back the same way: 65472 is 65536 - 64, so the fake's brightness range
        // is -64 to 64.
        QCOMPARE(r.min, 65472);
        QCOMPARE(r.max, 64);
        // In the other direction negative values arrive on the node as plain negative ints.
        QVERIFY(m_ctl->setBrightness(-5));
        QCOMPARE(m_io->value(V4L2_CID_BRIGHTNESS), -5);
        QVERIFY(m_ctl->setHue(-1500));
        QCOMPARE(m_io->value(V4L2_CID_HUE), -1500);
        // An unsigned control keeps its high values.
        QVERIFY(m_ctl->setGamma(40000));
        // 40000 is above 32767, so a signed 16-bit reading would turn it negative; the ioctl still
        // carries 40000.
        QCOMPARE(lastCall().value, 40000);
    }

    void autoExposureModeBitmap_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("menu");
        QTest::newRow("automatic") << true << int(V4L2_EXPOSURE_AUTO);
        QTest::newRow("manual") << false << int(V4L2_EXPOSURE_MANUAL);
    }

    void autoExposureModeBitmap()
    {
        QFETCH(bool, on);
        QFETCH(int, menu);
        // True writes the automatic menu entry and false the manual one, both on
        // V4L2_CID_EXPOSURE_AUTO.
        QVERIFY(m_ctl->setAutoExposure(on));
        QCOMPARE(lastCall().id, uint(V4L2_CID_EXPOSURE_AUTO));
        QCOMPARE(m_io->value(V4L2_CID_EXPOSURE_AUTO), menu);
    }

    void conversionsBothWays()
    {
        // Unit 1, selector 2 is the exposure mode map; its UVC side is a bitmap with one bit per
        // mode.
        const V4l2ControlMap* ae = V4l2ControlMap::find(1, 2);
        QVERIFY(ae);
        const int uvc[] = {1, 2, 4, 8};
        const int menu[] = {V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_SHUTTER_PRIORITY,
                            V4L2_EXPOSURE_APERTURE_PRIORITY};
        // Each single bit 1, 2, 4 and 8 maps to one menu entry and back to the same bit.
        for (int i = 0; i < 4; ++i) {
            int32_t v = -1;
            QVERIFY(ae->toV4l2(uvc[i], &v));
            QCOMPARE(v, menu[i]);
            QCOMPARE(ae->fromV4l2(menu[i]), int64_t(uvc[i]));
        }
        int32_t v = 0;
        QVERIFY(!ae->toV4l2(3, &v)); // not a single mode
        // For unit 1, selector 3 the map turns 8 into 1 and 1 into 0, and fromV4l2 undoes it.
        const V4l2ControlMap* prio = V4l2ControlMap::find(1, 3);
        QVERIFY(prio->toV4l2(8, &v));
        QCOMPARE(v, 1);
        QVERIFY(prio->toV4l2(1, &v));
        QCOMPARE(v, 0);
        QCOMPARE(prio->fromV4l2(1), int64_t(8));
        QCOMPARE(prio->fromV4l2(0), int64_t(1));
        // Unit 2, selector 5 maps UVC value 2 to the 60 Hz menu entry.
        const V4l2ControlMap* plf = V4l2ControlMap::find(2, 5);
        QVERIFY(plf->toV4l2(2, &v));
        QCOMPARE(v, V4L2_CID_POWER_LINE_FREQUENCY_60HZ);
        // A pair with no map gives a null pointer.
        QCOMPARE(V4l2ControlMap::find(1, 15), nullptr);
    }

    void aeModeReadAndUnknownValue()
    {
        m_io->setValue(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_APERTURE_PRIORITY);
        QVERIFY(m_ctl->getAutoExposure()); // reads 8
        UvcLogCatcher logs;
        m_io->clearCalls();
        QVERIFY(!m_ctl->setData(3, 1, 2, 1)); // 3 is no mode: refused before any ioctl
        QVERIFY(m_io->calls().isEmpty());
    }

    void autoExposurePriority()
    {
        // The priority flag goes to the node as 1 or 0 and reads back as the same bool.
        QVERIFY(m_ctl->setAutoExposurePriority(true));
        QCOMPARE(m_io->value(V4L2_CID_EXPOSURE_AUTO_PRIORITY), 1);
        QVERIFY(m_ctl->getAutoExposurePriority());
        QVERIFY(m_ctl->setAutoExposurePriority(false));
        QCOMPARE(m_io->value(V4L2_CID_EXPOSURE_AUTO_PRIORITY), 0);
        QVERIFY(!m_ctl->getAutoExposurePriority());
    }

    void automaticFocusAndWhiteBalance()
    {
        // Turning either automatic mode off writes 0 to its control and reads back false.
        QVERIFY(m_ctl->setAutoFocus(false));
        QCOMPARE(m_io->value(V4L2_CID_FOCUS_AUTO), 0);
        QVERIFY(m_ctl->setAutoWhiteBalance(false));
        QCOMPARE(m_io->value(V4L2_CID_AUTO_WHITE_BALANCE), 0);
        QVERIFY(!m_ctl->getAutoFocus());
        QVERIFY(!m_ctl->getAutoWhiteBalance());
    }

    void rollHasNoControl()
    {
        UvcLogCatcher logs;
        m_io->clearCalls();
        // Roll has no V4L2 control, so both calls fail without any ioctl, and the two failures
        // leave two log lines.
        QVERIFY(!m_ctl->setRoll(1));
        QCOMPARE(m_ctl->getRoll(), 0.0f);
        QVERIFY(m_io->calls().isEmpty());
        QCOMPARE(logs.lines().size(), 2);
        QVERIFY(logs.lines()[0].startsWith("CameraControl Error: Control request failed: "));
    }

    void sizeDiffersFromControl()
    {
        m_io->clearCalls();
        // Unit 1 selector 4 is the 4-byte exposure time; a 1-byte request is refused.
        QCOMPARE(m_ctl->getValueForControl(UVCCameraControl::control(UVC_ROW_CT_SELECTOR4)), 0.0f);
        QVERIFY(!m_ctl->setData(1, 2, 4, 1));
        QVERIFY(m_io->calls().isEmpty());
        // Extension unit: uvcvideo answers -ENOBUFS when the size is not the control's.
        uint8_t buf[64] = {};
        UvcDevRequest req;
        req.bmRequestType = 0xA1;
        req.bRequest = 0x81;
        // Selector 3 sits in the high byte of wValue and unit 3 in the high byte of wIndex; 64
        // bytes is not the 256-byte block this selector takes in extensionUnitGoesThroughUvcQuery.
        req.wValue = 3 << 8;
        req.wIndex = 3 << 8;
        req.wLength = 64;
        req.data = buf;
        QCOMPARE(m_port->controlRequest(req), -ENOBUFS);
        // The extension camera saw no request at all.
        QVERIFY(m_cam->log().isEmpty());
    }

    void wrongDirectionIsRefused()
    {
        uint8_t b[2] = {};
        UvcDevRequest req;
        req.bmRequestType = 0x21; // a GET must be 0xA1
        req.bRequest = 0x81;
        req.wValue = 11 << 8;
        req.wIndex = 1 << 8;
        req.wLength = 2;
        req.data = b;
        // The direction in bmRequestType must agree with the GET request; a mismatch returns
        // -EINVAL.
        QCOMPARE(m_port->controlRequest(req), -EINVAL);
    }

    void ioctlErrorsAreFailures()
    {
        UvcLogCatcher logs;
        m_io->failIoctl(VIDIOC_G_CTRL, EIO);
        QCOMPARE(m_ctl->getZoom(), 0.0f);
        // EIO is 5, and the failed read logs -5 as 32-bit hex, fffffffb.
        QCOMPARE(logs.lines().last(), QString("CameraControl Error: Control request failed: fffffffb"));
        m_io->failIoctl(VIDIOC_S_CTRL, EBUSY);
        // A failing VIDIOC_S_CTRL makes the set return false.
        QVERIFY(!m_ctl->setZoom(200));
        m_io->removeControl(V4L2_CID_ZOOM_ABSOLUTE);
        // With the control gone the range query fails and the maximum reads as 0.
        QCOMPARE(m_ctl->getRangeZoom().max, 0);
        // A menu value out of range is refused by the node.
        QVERIFY(!m_ctl->setPowerLineFrequency(7));
    }

    void infoAndResolution()
    {
        // A writable zoom control reports info 3.
        QCOMPARE(m_ctl->getInfoForControl(UVCCameraControl::control(UVC_ROW_ZOOM)), 3LL);
        m_io->addControl(V4L2_CID_ZOOM_ABSOLUTE, V4L2_CTRL_TYPE_INTEGER, 100, 400, 1, 100, 100,
                         V4L2_CTRL_FLAG_READ_ONLY);
        // Adding the control again with V4L2_CTRL_FLAG_READ_ONLY drops the info to 1.
        QCOMPARE(m_ctl->getInfoForControl(UVCCameraControl::control(UVC_ROW_ZOOM)), 1LL);
        // A raw 0x84 request with unit 2, selector 11 and length 1 also returns 1.
        QCOMPARE(m_ctl->getDataFor(0x84, 2, 11, 1), 1LL);
    }

    void extensionUnitGoesThroughUvcQuery()
    {
        uint8_t block[256] = {};
        block[1] = 3;
        memcpy(block + 2, "abc", 3);
        // A 256-byte block goes to unit 3, selector 2, in one UVCIOC_CTRL_QUERY.
        QVERIFY(m_ctl->setDataXu(block, 256, 2, 3));
        QCOMPARE(lastCall().request, (unsigned long)UVCIOC_CTRL_QUERY);
        // The fake records the query as one id: unit 3 in the high byte, selector 2 in the low
        // byte, giving 0x0302.
        QCOMPARE(lastCall().id, uint(0x0302));
        QCOMPARE(lastCall().value, 0x01);
        // The camera received the whole block byte for byte.
        QCOMPARE(m_cam->lastRequestBlock(), QByteArray(reinterpret_cast<const char*>(block), 256));
        uint8_t status[64];
        // Selector 4 answers a 64-byte read.
        QVERIFY(m_ctl->getDataForXu(status, 64, 4, 3));
        uint8_t reply[256];
        QVERIFY(m_ctl->getDataForXu(reply, 256, 3, 3));
        // The 256-byte reply from selector 3 carries "abc" at offset 2, where the block had it.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(reply + 2), 3), QByteArray("abc"));
        m_io->setExtensionCamera(nullptr);
        // Without an extension camera the query has no one to answer it and the read fails.
        QVERIFY(!m_ctl->getDataForXu(reply, 256, 3, 3));
    }

    void streamFormats()
    {
        const QList<UvcStreamFormat> f = m_port->streamFormats();
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].fourcc, uint32_t(V4L2_PIX_FMT_YUYV));
        QCOMPARE(f[1].fourcc, uint32_t(V4L2_PIX_FMT_MJPEG));
        // The fake's default MJPEG sizes, in the order the node lists them.
        QCOMPARE(f[1].sizes, (QList<QSize>{QSize(1920, 1080), QSize(1280, 720), QSize(640, 480)}));
        // With the third field set, the pair 160x120 and 800x600 yields only 800x600.
        m_io->setFormats({{V4L2_PIX_FMT_YUYV, {QSize(160, 120), QSize(800, 600)}, true}});
        const QList<UvcStreamFormat> s = m_port->streamFormats();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].sizes, QList<QSize>{QSize(800, 600)});
        m_io->failIoctl(VIDIOC_ENUM_FMT, EIO);
        // A failing VIDIOC_ENUM_FMT yields no formats at all.
        QVERIFY(m_port->streamFormats().isEmpty());
    }

    // clang-format off
    void frameIntervals_data()
    {
        using F = FakeV4l2Io::Format;
        QTest::addColumn<F>("format");
        QTest::addColumn<QList<QList<long long>>>("intervals"); // per size
        const QList<QSize> two{QSize(1920, 1080), QSize(1280, 720)};
        // Each fraction is seconds, turned into 100 ns units and truncated: 1/30 s gives 333333,
        // and 1001/30000 gives 333666.
        QTest::newRow("discrete, per size")
            << F{V4L2_PIX_FMT_MJPEG, two, false, {{{1, 30}, {1, 15}, {1, 5}}, {{1, 60}, {1001, 30000}}}}
            << QList<QList<long long>>{{333333, 666666, 2000000}, {166666, 333666}};
        // A size with no intervals still gets its own empty list, so the lists stay aligned with
        // the sizes.
        QTest::newRow("a size without intervals")
            << F{V4L2_PIX_FMT_MJPEG, two, false, {{{1, 30}}}} << QList<QList<long long>>{{333333}, {}};
        // 1/0 and the second 1/30 are dropped, and 2/30 gives 666666.
        QTest::newRow("zero denominator and repeats left out")
            << F{V4L2_PIX_FMT_MJPEG, two, false, {{{1, 0}, {1, 30}, {1, 30}}, {{2, 30}}}}
            << QList<QList<long long>>{{333333}, {666666}};
        // The fractions are minimum, maximum and step: from 333333 each step adds 333333 up to
        // 1999998, and the next, 2333331, passes 2000000; the second size goes 166666, 333332.
        QTest::newRow("stepwise, every step")
            << F{V4L2_PIX_FMT_MJPEG, two, false, {{{1, 30}, {1, 5}, {1, 30}}, {{1, 60}, {1, 30}, {1, 60}}},
                 V4L2_FRMIVAL_TYPE_STEPWISE}
            << QList<QList<long long>>{{333333, 666666, 999999, 1333332, 1666665, 1999998}, {166666, 333332}};
        // One range serves both sizes, so one list comes back: 666666, then 666666 + 666666 =
        // 1333332.
        QTest::newRow("stepwise sizes share one range")
            << F{V4L2_PIX_FMT_MJPEG, {QSize(160, 120), QSize(800, 600)}, true, {{{1, 15}, {2, 15}, {1, 15}}},
                 V4L2_FRMIVAL_TYPE_STEPWISE}
            << QList<QList<long long>>{{666666, 1333332}};
        // A minimum of 1/5 s above a maximum of 1/30 s gives no intervals.
        QTest::newRow("empty range")
            << F{V4L2_PIX_FMT_MJPEG, {QSize(640, 480)}, false, {{{1, 5}, {1, 30}, {1, 30}}},
                 V4L2_FRMIVAL_TYPE_STEPWISE}
            << QList<QList<long long>>{{}};
    }
    // clang-format on

    // Every interval the camera offers at a size, in 100 ns units.
    void frameIntervals()
    {
        QFETCH(FakeV4l2Io::Format, format);
        QFETCH(QList<QList<long long>>, intervals);
        m_io->setFormats({format});
        const QList<UvcStreamFormat> f = m_port->streamFormats();
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0].intervals, intervals);
    }

    // A continuous range lists its ends and the whole frame rates between them, the panel's rates among them.
    void continuousRangeListsWholeRates()
    {
        // A continuous range from 1/60 s to 1/5 s with a step of one 100 ns unit.
        m_io->setFormats({{V4L2_PIX_FMT_MJPEG,
                           {QSize(1280, 720)},
                           false,
                           {{{1, 60}, {1, 5}, {1, 10000000}}},
                           V4L2_FRMIVAL_TYPE_CONTINUOUS}});
        const QList<long long> got = m_port->streamFormats().value(0).intervals.value(0);
        // 60 frames a second gives 166666, and 5 gives 2000000.
        QCOMPARE(got.first(), 166666LL);
        QCOMPARE(got.last(), 2000000LL);
        // Whole rates map to truncated intervals: 18 gives 555555, 21 gives 476190 and 25 gives
        // 400000.
        for (long long want : {333333LL, 666666LL, 555555LL, 476190LL, 400000LL, 1000000LL})
            QVERIFY2(got.contains(want), qPrintable(QString::number(want)));
        QCOMPARE(got.size(), 56); // 60 .. 5 frames a second
        // The intervals ascend, so the frame rates descend.
        QVERIFY(std::is_sorted(got.begin(), got.end()));
    }

    void failedIntervalEnumerationKeepsTheSizes()
    {
        m_io->failIoctl(VIDIOC_ENUM_FRAMEINTERVALS, ENOTTY);
        const QList<UvcStreamFormat> f = m_port->streamFormats();
        // Entry 1 is the MJPEG format; its three sizes stay, each with an empty interval list.
        QCOMPARE(f.value(1).sizes.size(), 3);
        QCOMPARE(f.value(1).intervals, (QList<QList<long long>>{{}, {}, {}}));
    }

    // With a camera of the maker attached, PXG_UVC_NODE=/dev/videoN runs the port against it.
    void realNode()
    {
        const QString node = qEnvironmentVariable("PXG_UVC_NODE");
        // Without the variable the case is skipped, so the suite also runs without hardware.
        if (node.isEmpty())
            QSKIP("no UVC camera node given (PXG_UVC_NODE)");
        // The port must open the node, the zoom range must be ordered, formats must be listed and
        // unit 3, selector 4 must answer a 64-byte read.
        auto port = V4l2UvcPort::open(node);
        QVERIFY(port);
        UVCCameraControl ctl(port, 0);
        const UvcControlRange zoom = ctl.getRangeZoom();
        QVERIFY(zoom.min <= zoom.max);
        QVERIFY(!port->streamFormats().isEmpty());
        uint8_t status[64];
        QVERIFY(ctl.getDataForXu(status, 64, 4, 3));
    }

    void missingNode()
    {
        UvcLogCatcher logs;
        QVERIFY(!V4l2UvcPort::open("/nonexistent/video9"));
        // A failed open writes two lines: the error, then one naming the path.
        QCOMPARE(logs.lines().size(), 2);
        QVERIFY(logs.lines()[0].startsWith("CameraControl Error: Unable to open interface ("));
        QVERIFY(logs.lines()[1].contains("/nonexistent/video9"));
    }
};

QTEST_GUILESS_MAIN(TstUvcV4l2)
#include "tst_uvcv4l2.moc"
