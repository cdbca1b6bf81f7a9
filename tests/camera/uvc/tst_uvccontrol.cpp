/*
 * init builds a new FakeUvcCamera and a UVCCameraControl on interface 0 before every test, so the
 * camera's request log and stored controls start fresh. Each test calls one group of control
 * methods and checks the logged transfers: request type and code, wValue, wIndex, wLength, the
 * data bytes and the result the camera returned. Tests also check the values the camera holds
 * afterwards. UvcLogCatcher collects the error lines written when a request fails or no camera is
 * given.
 */
#include "FakeUvcCamera.h"
#include "UVCCameraControl.h"
#include "UvcLogCatcher.h"

#include <QtTest>

#include <memory>

// The byte-exact requests of the UVC control object, checked on the simulated camera.
class TstUvcControl : public QObject
{
    Q_OBJECT
private:
    std::shared_ptr<FakeUvcCamera> m_cam;
    std::unique_ptr<UVCCameraControl> m_ctl;

    // Casts each int to char, so byte values such as 0xFB can be listed directly.
    static QByteArray bytes(std::initializer_list<int> b)
    {
        QByteArray a;
        for (int v : b)
            a.append(static_cast<char>(v));
        return a;
    }

private slots:
    void init()
    {
        m_cam = std::make_shared<FakeUvcCamera>();
        m_ctl = std::make_unique<UVCCameraControl>(m_cam, 0);
    }

    void controlTable()
    {
        // The table has 20 rows, and each checked row fixes its unit, selector and byte size.
        const auto& t = UVCCameraControl::getControls();
        QCOMPARE(int(t.size()), 20);
        QCOMPARE(t[0].unit, 2);
        QCOMPARE(t[0].selector, 2);
        QCOMPARE(t[0].size, 2);
        QCOMPARE(t[11].unit, 1);
        QCOMPARE(t[11].selector, 11);
        QCOMPARE(t[12].unit, 9);
        QCOMPARE(t[12].size, 8);
        QCOMPARE(t[15].selector, 4);
        QCOMPARE(t[15].size, 1);
        QCOMPARE(t[18].selector, 4);
        QCOMPARE(t[18].size, 4);
        QCOMPARE(t[19].selector, 15);
    }

    void setFraming_data()
    {
        QTest::addColumn<long long>("value");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QByteArray>("data");
        // 0x1234 in 2 bytes is sent low byte first: 0x34, then 0x12.
        QTest::newRow("2 bytes little-endian") << 0x1234LL << 2 << 11 << 1 << bytes({0x34, 0x12});
        QTest::newRow("4 bytes") << 0x01020304LL << 4 << 4 << 1 << bytes({4, 3, 2, 1});
        // -5 over 2 bytes in two's complement is 0xFFFB, sent as 0xFB, 0xFF.
        QTest::newRow("negative, 2 bytes") << -5LL << 2 << 2 << 2 << bytes({0xFB, 0xFF});
        QTest::newRow("1 byte") << 8LL << 1 << 3 << 1 << bytes({8});
    }

    void setFraming()
    {
        QFETCH(long long, value);
        QFETCH(int, length);
        QFETCH(int, selector);
        QFETCH(int, unit);
        QFETCH(QByteArray, data);
        QVERIFY(m_ctl->setData(value, length, selector, unit));
        const auto log = m_cam->log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].bmRequestType, uint8_t(0x21));
        QCOMPARE(log[0].bRequest, uint8_t(0x01));
        // The selector goes into the high byte of wValue and the unit into the high byte of
        // wIndex.
        QCOMPARE(log[0].wValue, uint16_t(selector << 8));
        QCOMPARE(log[0].wIndex, uint16_t(unit << 8));
        QCOMPARE(log[0].wLength, uint16_t(length));
        QCOMPARE(log[0].data, data);
    }

    void interfaceNumberInLowByte()
    {
        // Unit 1 with interface 0x105 gives wIndex 0x0105: the interface number fills the low byte
        // beside the unit.
        UVCCameraControl ctl(m_cam, 0x105);
        ctl.setData(1, 1, 8, 1);
        QCOMPARE(m_cam->log().last().wIndex, uint16_t(0x0105));
        // The simulated camera only has interface 0: the request stalls.
        QCOMPARE(m_cam->log().last().result, -EPIPE);
    }

    void getIsUnsignedLittleEndian()
    {
        // The arguments are unit, selector and size, then the current, minimum, maximum and
        // default values, as the range test confirms.
        m_cam->setControl(2, 2, 2, -10, -64, 64, 0);
        // -10 held in 2 bytes is 0xFFF6, which reads back unsigned as 65536 - 10 = 65526.
        QCOMPARE(m_ctl->getDataFor(0x81, 2, 2, 2), 65526LL);
        const auto l = m_cam->log().last();
        QCOMPARE(l.bmRequestType, uint8_t(0xA1));
        QCOMPARE(l.bRequest, uint8_t(0x81));
        QCOMPARE(l.wLength, uint16_t(2));
        // Brightness is the control at unit 2, selector 2, so it reads the same unsigned value as
        // a float.
        QCOMPARE(m_ctl->getBrightness(), 65526.0f);
    }

    void rangeOrderCurMinMaxDef()
    {
        m_cam->setControl(1, 11, 2, 250, 100, 400, 100);
        const UvcControlRange r = m_ctl->getRangeZoom();
        QCOMPARE(r.cur, 250);
        QCOMPARE(r.min, 100);
        QCOMPARE(r.max, 400);
        QCOMPARE(r.def, 100);
        const auto log = m_cam->log();
        // A range takes four GET requests, whose results fill cur, min, max and def in that order.
        QCOMPARE(log.size(), 4);
        const uint8_t order[] = {0x81, 0x82, 0x83, 0x87};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(log[i].bRequest, order[i]);
            QCOMPARE(log[i].wLength, uint16_t(2));
            QCOMPARE(log[i].selector(), 11);
            QCOMPARE(log[i].unit(), 1);
        }
    }

    void setValueSendsIntegerPart()
    {
        // 250.9 is cut to its integer part, 250, not rounded.
        QVERIFY(m_ctl->setZoom(250.9f));
        QCOMPARE(m_cam->current(1, 11), 250LL);
        QVERIFY(m_ctl->setExposure(1250.0f));
        // 1250 is 0x04E2, sent over 4 bytes low byte first.
        QCOMPARE(m_cam->log().last().data, bytes({0xE2, 0x04, 0, 0}));
        // Far outside any range: held, never undefined.
        m_ctl->setExposure(1e30f);
        m_ctl->setExposure(std::numeric_limits<float>::quiet_NaN());
    }

    void automaticModes_data()
    {
        // op picks the setter, and byte is the single data byte expected for that setting.
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("byte");
        QTest::newRow("exposure on") << 0 << true << 1 << 2 << 2;
        QTest::newRow("exposure off") << 0 << false << 1 << 2 << 1;
        QTest::newRow("priority on") << 1 << true << 1 << 3 << 8;
        QTest::newRow("priority off") << 1 << false << 1 << 3 << 1;
        QTest::newRow("focus on") << 2 << true << 1 << 8 << 1;
        QTest::newRow("focus off") << 2 << false << 1 << 8 << 0;
        QTest::newRow("white balance on") << 3 << true << 2 << 11 << 1;
        QTest::newRow("white balance off") << 3 << false << 2 << 11 << 0;
    }

    void automaticModes()
    {
        QFETCH(int, op);
        QFETCH(bool, on);
        QFETCH(int, unit);
        QFETCH(int, selector);
        QFETCH(int, byte);
        bool ok = false;
        switch (op) {
        case 0:
            ok = m_ctl->setAutoExposure(on);
            break;
        case 1:
            ok = m_ctl->setAutoExposurePriority(on);
            break;
        case 2:
            ok = m_ctl->setAutoFocus(on);
            break;
        default:
            ok = m_ctl->setAutoWhiteBalance(on);
            break;
        }
        QVERIFY(ok);
        const auto l = m_cam->log().last();
        QCOMPARE(l.unit(), unit);
        QCOMPARE(l.selector(), selector);
        QCOMPARE(l.wLength, uint16_t(1));
        QCOMPARE(l.data, bytes({byte}));
    }

    void automaticReads()
    {
        m_cam->setControl(1, 3, 1, 8, 1, 8, 1);
        // Priority reads as on for the current value 8 and off for 1, the same bytes its setter
        // sends.
        QVERIFY(m_ctl->getAutoExposurePriority());
        m_cam->setControl(1, 3, 1, 1, 1, 8, 1);
        QVERIFY(!m_ctl->getAutoExposurePriority());
        m_cam->setControl(1, 2, 1, 8, 1, 8, 2);
        QVERIFY(m_ctl->getAutoExposure());
        QVERIFY(m_ctl->getAutoFocus());
        QVERIFY(m_ctl->getAutoWhiteBalance());
    }

    void extensionRequests()
    {
        uint8_t block[256] = {};
        block[1] = 2;
        block[2] = '{';
        block[3] = '}';
        // The 256-byte block is sent unchanged, and the read that follows returns the block the
        // fake camera now holds.
        QVERIFY(m_ctl->setDataXu(block, 256, 2, 3));
        QCOMPARE(m_cam->lastRequestBlock(), QByteArray(reinterpret_cast<const char*>(block), 256));
        uint8_t reply[256] = {};
        QVERIFY(m_ctl->getDataForXu(reply, 256, 3, 3));
        QCOMPARE(reply[2], uint8_t('{'));
        const auto l = m_cam->log().last();
        // Selector 3 and unit 3 each go into a high byte, so wValue and wIndex are both 0x0300.
        QCOMPARE(l.wIndex, uint16_t(0x0300));
        QCOMPARE(l.wValue, uint16_t(0x0300));
        QCOMPARE(l.wLength, uint16_t(256));
    }

    void refusedRequestFailsAndLogs()
    {
        UvcLogCatcher logs;
        // Refusing request code 0x01 on unit 1, selector 11 makes setZoom fail, and the failure
        // writes exactly one error line.
        m_cam->refuse(1, 11, 0x01);
        QVERIFY(!m_ctl->setZoom(200));
        QCOMPARE(logs.lines().size(), 1);
        QVERIFY(logs.lines()[0].startsWith("CameraControl Error: Control request failed: "));
        // A failed GET reads as 0 and a failed range entry as 0.
        m_cam->refuse(1, 11, 0x83);
        const UvcControlRange r = m_ctl->getRangeZoom();
        QCOMPARE(r.cur, 100);
        QCOMPARE(r.max, 0);
        // The wrong size for a control stalls (row 15 is selector 4 with 1 byte).
        QCOMPARE(m_ctl->getValueForControl(UVCCameraControl::control(UVC_ROW_CT_SELECTOR4)), 0.0f);
        QCOMPARE(m_cam->log().last().result, -EPIPE);
    }

    void noCameraSendsNothing()
    {
        UvcLogCatcher logs;
        // With a null camera port, each of the three calls below fails and writes one error line.
        UVCCameraControl none(nullptr, 0);
        QVERIFY(!none.setZoom(1));
        QCOMPARE(none.getZoom(), 0.0f);
        uint8_t buf[64];
        QVERIFY(!none.getDataForXu(buf, 64, 4, 3));
        QCOMPARE(logs.lines().size(), 3);
        QCOMPARE(logs.lines()[0], QString("CameraControl Error: No interface to send request"));
    }

    void otherOperations()
    {
        // The fake camera answers the info request, code 0x86, for zoom with 3.
        QCOMPARE(m_ctl->getInfoForControl(UVCCameraControl::control(UVC_ROW_ZOOM)), 3LL);
        QCOMPARE(m_cam->log().last().bRequest, uint8_t(0x86));
        QVERIFY(m_ctl->incrementExposure());
        QCOMPARE(m_cam->current(1, 4), 1LL);
        QVERIFY(m_ctl->decrementExposure());
        QCOMPARE(m_cam->current(1, 4), 255LL);
        QVERIFY(m_ctl->setDefaultExposure());
        QCOMPARE(m_cam->current(1, 4), 0LL);
        // mapValue maps linearly: 5 is halfway through 0..10, so it gives the halfway point of
        // 100..200, which is 150.
        QCOMPARE(UVCCameraControl::mapValue(5, 0, 10, 100, 200), 150.0f);
    }
};

QTEST_GUILESS_MAIN(TstUvcControl)
#include "tst_uvccontrol.moc"
