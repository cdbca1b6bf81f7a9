/*
 * Tests ClUvcDriver::commandPresenter, which maps numeric codes to reads, writes, one-shot
 * automatics and repeated steps on the controls of the simulated camera. It also tests
 * ClUvcExposure's mapping between exposure exponents and times. A read code fills a value and a
 * stCOMMANDCONFIG range and answers false. A write code sends one request and answers whether the
 * camera took it. A step code writes one change at once and then repeats it from repeatTimer until
 * a stop code, another code, a limit or a refused write ends it. Tests call setTimings to change
 * the intervals, which are otherwise 100 and 500 ms.
 */
#include "ClUvcExposure.h"
#include "UvcDriverRig.h"
#include "UvcLogCatcher.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

// The presenter codes of the UVC driver on the simulated camera.
class TstUvcPresenter : public QObject
{
    Q_OBJECT
private:
    // Rebuilt by init for every test, so control values, logs and timer state never carry over.
    std::unique_ptr<UvcDriverRig> m_rig;
    FakeUvcCamera* cam() { return m_rig->cam.get(); }
    ClUvcDriver* drv() { return m_rig->driver.get(); }

    // Builds n bytes, low byte first, keeping two's-complement bits; le(-20, 2) is 0xEC, 0xFF.
    static QByteArray le(long long v, int n)
    {
        QByteArray a;
        for (int i = 0; i < n; ++i)
            a.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return a;
    }

    // The values sent by SET_CUR to a control, in order.
    QList<long long> sets(int unit, int selector, bool isSigned = false)
    {
        QList<long long> out;
        for (const auto& l : cam()->logFor(unit, selector)) {
            // Only writes count here; reads logged for the same control are skipped.
            if (l.bRequest != 0x01)
                continue;
            long long v = 0;
            // Reassembles the logged bytes, low byte first.
            for (int i = 0; i < l.data.size(); ++i)
                v |= static_cast<long long>(static_cast<uint8_t>(l.data[i])) << (8 * i);
            // Two-byte values are sign-extended only on request, so 0xEC 0xFF becomes -20 instead
            // of 65516.
            if (isSigned && l.data.size() == 2)
                v = static_cast<int16_t>(v);
            out.append(v);
        }
        return out;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<UvcDriverRig>();
        QVERIFY(m_rig->open());
    }

    void noControlObject()
    {
        // A rig that was never opened has no control object, so every kind of code answers false,
        // sends nothing and leaves v at 5.
        UvcDriverRig rig;
        long v = 5;
        stCOMMANDCONFIG r;
        for (int code : {201, 203, 204, 400, 632, 704, 705, 706, 999})
            QVERIFY(!rig.driver->commandPresenter(code, &v, nullptr, &r));
        QVERIFY(rig.cam->log().isEmpty());
        QCOMPARE(v, 5L);
    }

    void runningStepStopsWithoutControlObject()
    {
        // Short intervals let the step repeat many times while the test waits.
        drv()->setTimings(10, 10, 0);
        QVERIFY(drv()->commandPresenter(201, nullptr, nullptr, nullptr));
        QVERIFY(drv()->repeatTimer()->isActive());
        // The camera cannot be opened again: the control object goes, the next repeat stops.
        m_rig->portMissing = true;
        QVERIFY(!drv()->searchDevice());
        QVERIFY(!drv()->cameraControl());
        cam()->clearLog();
        // The timer stops itself at a tick that finds no control object, and the wait that follows
        // shows nothing more is sent.
        QTRY_VERIFY(!drv()->repeatTimer()->isActive());
        QTest::qWait(30);
        QVERIFY(cam()->log().isEmpty());
    }

    // clang-format off
    void reads_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("size");
        // cur, min, max, def as the simulated camera holds them; expect is what the read must
        // return.
        QTest::addColumn<QList<int>>("camera"); // cur, min, max, def as the camera holds them
        QTest::addColumn<QList<int>>("expect"); // value, min, max, step, def
        QTest::newRow("203 zoom") << 203 << 1 << 11 << 2 << QList<int>{250, 100, 400, 120}
                                  << QList<int>{250, 100, 400, 1, 120};
        QTest::newRow("304 brightness signed") << 304 << 2 << 2 << 2 << QList<int>{-10, -64, 64, 0}
                                               << QList<int>{-10, -64, 64, 1, 0};
        QTest::newRow("404 focus") << 404 << 1 << 6 << 2 << QList<int>{300, 0, 1023, 0}
                                   << QList<int>{300, 0, 1023, 1, 0};
        // The reported step is fixed per code rather than read from the camera: roll reports 180
        // over a range of 0 to 3.
        QTest::newRow("600 roll") << 600 << 1 << 15 << 2 << QList<int>{1, 0, 3, 0} << QList<int>{1, 0, 3, 180, 0};
        QTest::newRow("607 contrast") << 607 << 2 << 3 << 2 << QList<int>{40, 0, 95, 32}
                                      << QList<int>{40, 0, 95, 1, 32};
        QTest::newRow("612 hue signed") << 612 << 2 << 6 << 2 << QList<int>{-1500, -2000, 2000, 0}
                                        << QList<int>{-1500, -2000, 2000, 36, 0};
        QTest::newRow("617 saturation") << 617 << 2 << 7 << 2 << QList<int>{64, 0, 100, 64}
                                        << QList<int>{64, 0, 100, 1, 64};
        QTest::newRow("622 sharpness") << 622 << 2 << 8 << 2 << QList<int>{3, 0, 7, 3} << QList<int>{3, 0, 7, 1, 3};
        QTest::newRow("627 gamma") << 627 << 2 << 9 << 2 << QList<int>{120, 100, 500, 100}
                                   << QList<int>{120, 100, 500, 10, 100};
        QTest::newRow("633 white balance") << 633 << 2 << 10 << 2 << QList<int>{4600, 2800, 6500, 4600}
                                           << QList<int>{4600, 2800, 6500, 100, 4600};
        QTest::newRow("637 backlight") << 637 << 2 << 1 << 2 << QList<int>{1, 0, 2, 1} << QList<int>{1, 0, 2, 1, 1};
        QTest::newRow("645 power line") << 645 << 2 << 5 << 2 << QList<int>{2, 0, 3, 1} << QList<int>{2, 0, 3, 1, 1};
        // When min equals max, the value reads as -1 although the camera holds 100, while the
        // range is still reported.
        QTest::newRow("min equals max") << 203 << 1 << 11 << 2 << QList<int>{100, 100, 100, 100}
                                        << QList<int>{-1, 100, 100, 1, 100};
        // 65000 stays 65000 in this two-byte control, whereas the brightness and hue rows are read
        // as signed.
        QTest::newRow("unsigned stays unsigned") << 607 << 2 << 3 << 2 << QList<int>{65000, 0, 65535, 0}
                                                 << QList<int>{65000, 0, 65535, 1, 0};
    }
    // clang-format on

    void reads()
    {
        QFETCH(int, code);
        QFETCH(int, unit);
        QFETCH(int, selector);
        QFETCH(int, size);
        QFETCH(QList<int>, camera);
        QFETCH(QList<int>, expect);
        cam()->setControl(unit, selector, size, camera[0], camera[1], camera[2], camera[3]);
        long v = 0;
        stCOMMANDCONFIG r;
        // A read answers false even when it succeeds, so tests check the filled values instead of
        // the result.
        QVERIFY(!drv()->commandPresenter(code, &v, nullptr, &r)); // reads answer false
        QCOMPARE(v, long(expect[0]));
        QCOMPARE(r.minimum, int64_t(expect[1]));
        QCOMPARE(r.maximum, int64_t(expect[2]));
        QCOMPARE(r.step, int64_t(expect[3]));
        QCOMPARE(r.defaultValue, int64_t(expect[4]));
        const auto log = cam()->log();
        // Each read sends five requests, all with the row's unit, selector and size; the first
        // request code is sent twice.
        QCOMPARE(log.size(), 5);
        const uint8_t order[] = {0x81, 0x81, 0x82, 0x83, 0x87};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(log[i].bRequest, order[i]);
            QCOMPARE(log[i].unit(), unit);
            QCOMPARE(log[i].selector(), selector);
            QCOMPARE(int(log[i].wLength), size);
        }
    }

    void readNeedsBothPointers()
    {
        long v = 7;
        stCOMMANDCONFIG r;
        // A read needs both the value and the range pointer; with either missing, nothing is sent
        // and v stays 7.
        QVERIFY(!drv()->commandPresenter(203, &v, nullptr, nullptr));
        QVERIFY(!drv()->commandPresenter(203, nullptr, nullptr, &r));
        QVERIFY(cam()->log().isEmpty());
        QCOMPARE(v, 7L);
    }

    void writes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<long>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selector");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("204 zoom") << 204 << 300L << 1 << 11 << le(300, 2);
        // Negative values are sent as two's-complement bytes, so -20 goes out as le(-20, 2).
        QTest::newRow("305 brightness negative") << 305 << -20L << 2 << 2 << le(-20, 2);
        QTest::newRow("608 contrast") << 608 << 50L << 2 << 3 << le(50, 2);
        QTest::newRow("613 hue") << 613 << -900L << 2 << 6 << le(-900, 2);
        QTest::newRow("618 saturation") << 618 << 70L << 2 << 7 << le(70, 2);
        QTest::newRow("623 sharpness") << 623 << 6L << 2 << 8 << le(6, 2);
        QTest::newRow("628 gamma") << 628 << 300L << 2 << 9 << le(300, 2);
        QTest::newRow("638 backlight") << 638 << 2L << 2 << 1 << le(2, 2);
        QTest::newRow("646 power line") << 646 << 1L << 2 << 5 << le(1, 2);
        // The driver does not clamp before sending; the value goes to the camera unchanged.
        QTest::newRow("out of range is sent as is") << 204 << 9999L << 1 << 11 << le(9999, 2);
    }

    void writes()
    {
        QFETCH(int, code);
        QFETCH(long, value);
        QFETCH(int, unit);
        QFETCH(int, selector);
        QFETCH(QByteArray, data);
        QVERIFY(drv()->commandPresenter(code, &value, nullptr, nullptr));
        const auto log = cam()->log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].bmRequestType, uint8_t(0x21));
        QCOMPARE(log[0].unit(), unit);
        QCOMPARE(log[0].selector(), selector);
        QCOMPARE(log[0].data, data);
        // Once the camera refuses writes to this control, the same code answers false, so write
        // codes report the camera's answer.
        cam()->refuse(unit, selector, 0x01);
        QVERIFY(!drv()->commandPresenter(code, &value, nullptr, nullptr));
    }

    void automaticOffBeforeManualSet_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<long>("value");
        QTest::addColumn<QList<int>>("first");  // unit, selector, byte
        QTest::addColumn<QList<int>>("second"); // unit, selector
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("405 focus") << 405 << 500L << QList<int>{1, 8, 0} << QList<int>{1, 6} << le(500, 2);
        QTest::newRow("634 white balance") << 634 << 5000L << QList<int>{2, 11, 0} << QList<int>{2, 10} << le(5000, 2);
        // Exposure code 704 takes an exponent: -3 is sent as the time 1250 in four bytes, and the
        // byte before it is 1 rather than 0.
        QTest::newRow("704 exposure") << 704 << -3L << QList<int>{1, 2, 1} << QList<int>{1, 4} << le(1250, 4);
    }

    void automaticOffBeforeManualSet()
    {
        QFETCH(int, code);
        QFETCH(long, value);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QByteArray, data);
        // A manual focus, white balance or exposure value is exactly two writes: the matching
        // automatic control first, then the value.
        QVERIFY(drv()->commandPresenter(code, &value, nullptr, nullptr));
        const auto log = cam()->log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].unit(), first[0]);
        QCOMPARE(log[0].selector(), first[1]);
        QCOMPARE(log[0].data, le(first[2], 1));
        QCOMPARE(log[1].unit(), second[0]);
        QCOMPARE(log[1].selector(), second[1]);
        QCOMPARE(log[1].data, data);
    }

    void oneShotAutomatic_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selector");
        QTest::addColumn<QByteArray>("off");
        QTest::addColumn<QByteArray>("on");
        QTest::newRow("400 focus") << 400 << 1 << 8 << le(0, 1) << le(1, 1);
        QTest::newRow("632 white balance") << 632 << 2 << 11 << le(0, 1) << le(1, 1);
        // For exposure, the "off" byte is 1 and the "on" byte is 2, unlike the 0 and 1 of focus
        // and white balance.
        QTest::newRow("702 exposure") << 702 << 1 << 2 << le(1, 1) << le(2, 1);
    }

    void oneShotAutomatic()
    {
        QFETCH(int, code);
        QFETCH(int, unit);
        QFETCH(int, selector);
        QFETCH(QByteArray, off);
        QFETCH(QByteArray, on);
        QElapsedTimer t;
        t.start();
        // The call blocks for the whole off-wait-on sequence instead of using the repeat timer.
        QVERIFY(drv()->commandPresenter(code, nullptr, nullptr, nullptr));
        QVERIFY(t.elapsed() >= 95); // off, 100 ms, on
        const auto log = cam()->log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].unit(), unit);
        QCOMPARE(log[0].selector(), selector);
        QCOMPARE(log[0].data, off);
        QCOMPARE(log[1].data, on);
        QVERIFY(!drv()->repeatTimer()->isActive());
    }

    void oneShotResultIsTheSecondRequest()
    {
        drv()->setTimings(100, 500, 0);
        int n = 0;
        // The hook refuses the control from the second request on, so only the write that turns
        // the automatic back on fails.
        cam()->setRequestHook([&n, this](const UvcDevRequest&) {
            if (++n == 2)
                cam()->refuse(1, 8, 0x01);
        });
        QVERIFY(!drv()->commandPresenter(400, nullptr, nullptr, nullptr));
        // The hook captures the local n by reference, so it is removed before the test returns.
        cam()->setRequestHook(nullptr);
    }

    void rollToggleAndRange()
    {
        cam()->setControl(1, 15, 2, 1, 0, 3, 0);
        // Traced values of code 502: a current 1 becomes 0, 0 becomes 1, and 2 becomes 1.
        QVERIFY(drv()->commandPresenter(502, nullptr, nullptr, nullptr));
        QCOMPARE(cam()->current(1, 15), 0LL);
        QVERIFY(drv()->commandPresenter(502, nullptr, nullptr, nullptr));
        QCOMPARE(cam()->current(1, 15), 1LL);
        cam()->setControl(1, 15, 2, 2, 0, 3, 0);
        QVERIFY(drv()->commandPresenter(502, nullptr, nullptr, nullptr));
        QCOMPARE(cam()->current(1, 15), 1LL);

        cam()->clearLog();
        long v = 3;
        // 601 writes v directly when it lies within the range 0 to 3.
        QVERIFY(drv()->commandPresenter(601, &v, nullptr, nullptr));
        QCOMPARE(cam()->current(1, 15), 3LL);
        v = 4;
        stCOMMANDCONFIG r; // min 0 == max 0: an out-of-range roll returns early and keeps the value
        QVERIFY(!drv()->commandPresenter(601, &v, nullptr, &r));
        QCOMPARE(v, 4L);
        QCOMPARE(cam()->current(1, 15), 3LL);
        v = -1;
        // -1 is below the minimum, so nothing is sent; the log since clearLog holds only the 3.
        QVERIFY(!drv()->commandPresenter(601, &v, nullptr, nullptr));
        QCOMPARE(sets(1, 15), QList<long long>{3});
    }

    void lowLightMode()
    {
        long v = 9;
        stCOMMANDCONFIG r;
        r.minimum = 5;
        r.maximum = 6;
        cam()->setControl(1, 3, 1, 8, 1, 8, 1);
        // Traced: the current value 8, the maximum, reads as 1, and the minimum 1 reads as 0.
        QVERIFY(!drv()->commandPresenter(705, &v, nullptr, &r));
        QCOMPARE(v, 1L);
        QCOMPARE(r.minimum, int64_t(5)); // the range is left as given
        cam()->setControl(1, 3, 1, 1, 1, 8, 1);
        QVERIFY(!drv()->commandPresenter(705, &v, nullptr, nullptr));
        QCOMPARE(v, 0L);

        v = 2;
        // Writing 2 sets the camera to 1, the minimum, and writing 1 sets it to 8, the maximum.
        QVERIFY(drv()->commandPresenter(706, &v, nullptr, nullptr));
        QCOMPARE(cam()->current(1, 3), 1LL);
        v = 1;
        QVERIFY(drv()->commandPresenter(706, &v, nullptr, nullptr));
        QCOMPARE(cam()->current(1, 3), 8LL);

        UvcDriverRig hj("/dev/video4:09a10020", 0x20);
        QVERIFY(hj.open());
        v = 9;
        // The rig built with product 0x20 answers the low-light read with -1 and sends nothing.
        QVERIFY(!hj.driver->commandPresenter(705, &v, nullptr, nullptr));
        QCOMPARE(v, -1L);
        QVERIFY(hj.cam->log().isEmpty());
    }

    void exposureScale_data()
    {
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("time");
        // The time halves with each step down from 10000 at exponent 0, rounded: -14 gives
        // 10000/16384, about 0.61, which rounds to 1.
        QTest::newRow("-1") << -1 << 5000;
        QTest::newRow("-3") << -3 << 1250;
        QTest::newRow("-14") << -14 << 1;
        QTest::newRow("0") << 0 << 10000;
        QTest::newRow("1") << 1 << 20000;
    }

    void exposureScale()
    {
        QFETCH(int, exponent);
        QFETCH(int, time);
        QCOMPARE(ClUvcExposure::timeOfExponent(exponent), (long long)time);
        QCOMPARE(drv()->calcExposure(time), exponent);
    }

    void exposureEdges()
    {
        QCOMPARE(ClUvcExposure::timeOfExponent(-15), 0LL);
        QCOMPARE(ClUvcExposure::timeOfExponent(-2), 2500LL);
        QCOMPARE(ClUvcExposure::timeOfExponent(2000), ClUvcExposure::timeOfExponent(60)); // held, not undefined
        // A time between two steps gives the lower exponent: 313 lies above 312.5 and gives -5,
        // 312 gives -6 and 9999 gives -1. Zero and negative inputs come back as 0 and -7.
        const int times[] = {2500, 313, 312, 30000, 0, -7, 9999, 1};
        const int exps[] = {-2, -5, -6, 1, 0, -7, -1, -14};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(drv()->calcExposure(times[i]), exps[i]);
    }

    void exposureRead()
    {
        cam()->setControl(1, 4, 4, 1250, 1, 10000, 156);
        long v = 0;
        stCOMMANDCONFIG r;
        QVERIFY(!drv()->commandPresenter(703, &v, nullptr, &r));
        QCOMPARE(v, -3L);
        // The range is reported in exponents: min 1 maps to -14, max 10000 to 0, with step 1.
        QCOMPARE(r.minimum, int64_t(-14));
        QCOMPARE(r.maximum, int64_t(0));
        QCOMPARE(r.step, int64_t(1));
        QCOMPARE(r.defaultValue, int64_t(-7)); // 156 is just below 2^-6 s
        // Outside the range: the default.
        cam()->setControl(1, 4, 4, 40000, 1, 10000, 156);
        QVERIFY(!drv()->commandPresenter(703, &v, nullptr, &r));
        QCOMPARE(v, -7L);
    }

    void zoomStepsRepeatUntilStop()
    {
        cam()->setControl(1, 11, 2, 0, 0, 400, 0);
        drv()->setTimings(5, 5, 0);
        // Zoom in writes current plus one at once, then again at each tick.
        QVERIFY(drv()->commandPresenter(201, nullptr, nullptr, nullptr));
        QTRY_VERIFY(sets(1, 11).size() >= 4);
        // The stop code answers false and stops the timer.
        QVERIFY(!drv()->commandPresenter(202, nullptr, nullptr, nullptr));
        QVERIFY(!drv()->repeatTimer()->isActive());
        const QList<long long> sent = sets(1, 11);
        // The values run 1, 2, 3 and on, so each repeat adds one to the last value sent.
        for (int i = 0; i < sent.size(); ++i)
            QCOMPARE(sent[i], (long long)(i + 1));
        QTest::qWait(20);
        QCOMPARE(sets(1, 11).size(), sent.size());
    }

    void stepStopsAtTheLimit()
    {
        cam()->setControl(1, 6, 2, 0, 0, 3, 0);
        drv()->setTimings(5, 5, 0);
        // Starting from 0 with a maximum of 3, the step writes 1, 2 and 3 and then stops by
        // itself.
        QVERIFY(drv()->commandPresenter(401, nullptr, nullptr, nullptr));
        QTRY_VERIFY(!drv()->repeatTimer()->isActive());
        QCOMPARE(sets(1, 6), (QList<long long>{1, 2, 3}));
        // Back down from 3, past nothing below the minimum 0.
        QVERIFY(drv()->commandPresenter(402, nullptr, nullptr, nullptr));
        QTRY_VERIFY(!drv()->repeatTimer()->isActive());
        QCOMPARE(sets(1, 6), (QList<long long>{1, 2, 3, 2, 1, 0}));
        cam()->clearLog();
        // At the minimum, the down step sends nothing, answers false and starts no timer.
        QVERIFY(!drv()->commandPresenter(402, nullptr, nullptr, nullptr)); // at the minimum
        QVERIFY(sets(1, 6).isEmpty());
        QVERIFY(!drv()->repeatTimer()->isActive());
    }

    void zoomDownAtZeroDoesNotRepeat()
    {
        cam()->setControl(1, 11, 2, 0, 0, 400, 0);
        // Zoom down at zero neither writes nor starts the timer.
        QVERIFY(!drv()->commandPresenter(200, nullptr, nullptr, nullptr));
        QVERIFY(!drv()->repeatTimer()->isActive());
        QVERIFY(sets(1, 11).isEmpty());
    }

    void stepIntervals()
    {
        QVERIFY(drv()->commandPresenter(201, nullptr, nullptr, nullptr));
        // Zoom steps use 100 ms and brightness steps 500 ms; starting 300 replaces the running
        // zoom step.
        QCOMPARE(drv()->repeatTimer()->interval(), 100);
        QVERIFY(drv()->commandPresenter(300, nullptr, nullptr, nullptr));
        QCOMPARE(drv()->repeatTimer()->interval(), 500);
        // Brightness starts at 0, so 1 is written at once and 2 after one 500 ms repeat; the long
        // timeout allows for slow runs.
        QTRY_COMPARE_WITH_TIMEOUT(sets(2, 2, true), (QList<long long>{1, 2}), 30000); // one repeat of the step
        QVERIFY(!drv()->commandPresenter(302, nullptr, nullptr, nullptr));
        QVERIFY(!drv()->repeatTimer()->isActive());
    }

    void brightnessStepsBelowZero()
    {
        // A signed range of -64 to 64 must not read as 65472 to 64.
        drv()->setTimings(5, 5, 0);
        QVERIFY(drv()->commandPresenter(301, nullptr, nullptr, nullptr));
        QTRY_VERIFY(sets(2, 2, true).size() >= 3);
        QVERIFY(!drv()->commandPresenter(302, nullptr, nullptr, nullptr));
        const QList<long long> sent = sets(2, 2, true);
        QCOMPARE(sent.mid(0, 3), (QList<long long>{-1, -2, -3}));
    }

    void brightnessDefaultMovesTheStep()
    {
        cam()->setControl(2, 2, 2, 0, -64, 64, -5);
        // Intervals of 1000 ms keep repeats out of the log during this test.
        drv()->setTimings(1000, 1000, 0);
        // 303 writes the default -5 and moves the step position there, so 300 then writes -4.
        QVERIFY(drv()->commandPresenter(303, nullptr, nullptr, nullptr));
        QVERIFY(drv()->commandPresenter(300, nullptr, nullptr, nullptr));
        QCOMPARE(sets(2, 2, true), (QList<long long>{-5, -4}));
        // Reads and writes leave the step where it is.
        long v = 30;
        QVERIFY(drv()->commandPresenter(305, &v, nullptr, nullptr));
        QVERIFY(drv()->commandPresenter(300, nullptr, nullptr, nullptr));
        // After 30 is written, the step still goes on from -4 to -3.
        QCOMPARE(sets(2, 2, true), (QList<long long>{-5, -4, 30, -3}));
    }

    void otherCodeEndsAStep()
    {
        drv()->setTimings(5, 5, 0);
        QVERIFY(drv()->commandPresenter(201, nullptr, nullptr, nullptr));
        QVERIFY(drv()->repeatTimer()->isActive());
        long v = 0;
        stCOMMANDCONFIG r;
        // An unknown code ends the running step and, given both pointers, still fills v.
        QVERIFY(!drv()->commandPresenter(999, &v, nullptr, &r));
        QVERIFY(!drv()->repeatTimer()->isActive());
        QCOMPARE(v, -1L); // the untouched range has min == max
        QVERIFY(drv()->commandPresenter(201, nullptr, nullptr, nullptr));
        // A read code also stops a running step.
        QVERIFY(!drv()->commandPresenter(607, &v, nullptr, &r));
        QVERIFY(!drv()->repeatTimer()->isActive());
    }

    void refusedStepDoesNotRepeat()
    {
        // Collects the driver's log lines while it is alive.
        UvcLogCatcher logs;
        cam()->refuse(1, 11, 0x01);
        cam()->setControl(1, 11, 2, 0, 0, 400, 0);
        // The first write of the step is refused, so 201 answers false, starts no timer and logs
        // one line.
        QVERIFY(!drv()->commandPresenter(201, nullptr, nullptr, nullptr));
        QVERIFY(!drv()->repeatTimer()->isActive());
        QCOMPARE(logs.lines().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstUvcPresenter)
#include "tst_uvcpresenter.moc"
