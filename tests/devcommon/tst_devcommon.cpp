// What the device libraries share: the run loop the host drives and the translation of platform results.
#include "ClIoReturnMap.h"
#include "ClRunLoop.h"

#include <QtTest>

#include <cerrno>
#include <libusb.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

class TestDevCommon : public QObject
{
    Q_OBJECT

private slots:
    void delaysRunInOrderOnTime();
    void cancelledDelaysNeverRun();
    void postsFromOtherThreadsWakeTheDescriptor();
    void watchedDescriptors();
    void libusbResults_data();
    void libusbResults();
    void transferStatuses();
    void errnoResults_data();
    void errnoResults();
};

// Posts a 60 ms delay, a 20 ms delay and a plain post in that order, then expects them to run in
// the reverse order, which is the order their times fall due.
void TestDevCommon::delaysRunInOrderOnTime()
{
    ClRunLoop loop;
    std::vector<int> order;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ran;
    loop.postDelayed(60, [&] {
        order.push_back(2);
        ran = std::chrono::steady_clock::now();
    });
    loop.postDelayed(20, [&] { order.push_back(1); });
    loop.post([&] { order.push_back(0); });
    // With no wait, only the plain post is due, so runFor reports one callback run and both delays
    // stay queued.
    QCOMPARE(loop.runFor(0), 1);
    loop.runFor(150);
    QCOMPARE(order, (std::vector<int>{0, 1, 2}));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ran - start).count();
    // The 60 ms delay may not fire early and may be up to 60 ms late, measured from before the
    // posts; on failure the message shows the measured milliseconds.
    QVERIFY2(ms >= 60 && ms < 120, qPrintable(QString::number(ms)));
}

// Of four 10 ms delays, the first is cancelled by its id and the two posted with &tag are
// cancelled together, so only the one adding 1000 runs.
void TestDevCommon::cancelledDelaysNeverRun()
{
    ClRunLoop loop;
    int tag = 0;
    int runs = 0;
    const uint64_t one = loop.postDelayed(10, [&] { runs += 1; });
    loop.postDelayed(
        10, [&] { runs += 10; }, &tag);
    loop.postDelayed(
        10, [&] { runs += 100; }, &tag);
    loop.postDelayed(10, [&] { runs += 1000; });
    QVERIFY(loop.hasDelayed(&tag));
    loop.cancel(one);
    // cancelTag removes both tagged delays at once, which is why hasDelayed(&tag) turns false
    // after it.
    loop.cancelTag(&tag);
    QVERIFY(!loop.hasDelayed(&tag));
    loop.runFor(50);
    QCOMPARE(runs, 1000);
}

// The loop's descriptor is readable only while work is due: after posts from another thread, not
// after they are drained, and for a delay only once its time arrives.
void TestDevCommon::postsFromOtherThreadsWakeTheDescriptor()
{
    ClRunLoop loop;
    pollfd p{loop.fd(), POLLIN, 0};
    QCOMPARE(poll(&p, 1, 0), 0);
    int runs = 0;
    std::thread([&] {
        for (int i = 0; i < 100; ++i)
            loop.post([&] { ++runs; });
    }).join();
    // The thread is joined before this poll, so all 100 posts are queued and the descriptor must
    // already be readable.
    QCOMPARE(poll(&p, 1, 1000), 1);
    loop.runFor(0);
    QCOMPARE(runs, 100);
    QCOMPARE(poll(&p, 1, 0), 0); // nothing left: not readable
    loop.postDelayed(30, [] {});
    // A 30 ms delay is not yet due, so the descriptor stays unreadable with a zero timeout.
    QCOMPARE(poll(&p, 1, 0), 0);
    QCOMPARE(poll(&p, 1, 1000), 1); // the delay fell due
}

// A watched pipe end calls its callback when it holds data; after unwatchFd, new data no longer
// reaches the callback.
void TestDevCommon::watchedDescriptors()
{
    ClRunLoop loop;
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    int seen = 0;
    QVERIFY(loop.watchFd(fds[0], [&] {
        char c;
        // Reading the byte empties the pipe, so it does not stay readable into the next runFor.
        if (read(fds[0], &c, 1) == 1)
            ++seen;
    }));
    QCOMPARE(write(fds[1], "x", 1), ssize_t(1));
    loop.runFor(20);
    QCOMPARE(seen, 1);
    loop.unwatchFd(fds[0]);
    QCOMPARE(write(fds[1], "y", 1), ssize_t(1));
    loop.runFor(20);
    QCOMPARE(seen, 1);
    close(fds[0]);
    close(fds[1]);
}

// Each row pairs a libusb result with the 32-bit code fromLibusb must give; the overflow and io
// rows expect the same code.
void TestDevCommon::libusbResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<uint>("code");
    QTest::newRow("success") << int(LIBUSB_SUCCESS) << 0u;
    QTest::newRow("no device") << int(LIBUSB_ERROR_NO_DEVICE) << 0xE00002C0u;
    QTest::newRow("access") << int(LIBUSB_ERROR_ACCESS) << 0xE00002C1u;
    QTest::newRow("busy") << int(LIBUSB_ERROR_BUSY) << 0xE00002D5u;
    QTest::newRow("time-out") << int(LIBUSB_ERROR_TIMEOUT) << 0xE00002EDu;
    QTest::newRow("stall") << int(LIBUSB_ERROR_PIPE) << 0xE000404Fu;
    QTest::newRow("overflow") << int(LIBUSB_ERROR_OVERFLOW) << 0xE00002BCu;
    QTest::newRow("io") << int(LIBUSB_ERROR_IO) << 0xE00002BCu;
}

void TestDevCommon::libusbResults()
{
    QFETCH(int, result);
    QFETCH(uint, code);
    // Both sides are cast to uint32_t so the raw bits are compared whatever the signedness of the
    // return type.
    QCOMPARE(uint32_t(ClIoReturnMap::fromLibusb(result)), uint32_t(code));
}

void TestDevCommon::transferStatuses()
{
    QCOMPARE(ClIoReturnMap::fromTransferStatus(LIBUSB_TRANSFER_COMPLETED), kIOReturnSuccess);
    QCOMPARE(uint32_t(ClIoReturnMap::fromTransferStatus(LIBUSB_TRANSFER_TIMED_OUT)), 0xE00002EDu);
    QCOMPARE(uint32_t(ClIoReturnMap::fromTransferStatus(LIBUSB_TRANSFER_CANCELLED)), 0xE00002EBu);
    QCOMPARE(uint32_t(ClIoReturnMap::fromTransferStatus(LIBUSB_TRANSFER_NO_DEVICE)), 0xE00002C0u);
    QCOMPARE(uint32_t(ClIoReturnMap::fromTransferStatus(LIBUSB_TRANSFER_STALL)), 0xE000404Fu);
    QCOMPARE(uint32_t(ClIoReturnMap::fromTransferStatus(LIBUSB_TRANSFER_OVERFLOW)), 0xE00002BCu);
}

// The sign of the errno does not matter (ENODEV and -ENODEV give the same code), ENOENT maps like
// ENODEV, and EINVAL shares the code of libusb's overflow and io.
void TestDevCommon::errnoResults_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("code");
    QTest::newRow("none") << 0 << 0u;
    QTest::newRow("ENODEV") << ENODEV << 0xE00002C0u;
    QTest::newRow("-ENODEV") << -ENODEV << 0xE00002C0u;
    QTest::newRow("ENOENT") << ENOENT << 0xE00002C0u;
    QTest::newRow("EACCES") << EACCES << 0xE00002C1u;
    QTest::newRow("EBUSY") << EBUSY << 0xE00002D5u;
    QTest::newRow("ETIMEDOUT") << ETIMEDOUT << 0xE00002EDu;
    QTest::newRow("EPIPE") << EPIPE << 0xE000404Fu;
    QTest::newRow("EINVAL") << EINVAL << 0xE00002BCu;
}

void TestDevCommon::errnoResults()
{
    QFETCH(int, error);
    QFETCH(uint, code);
    QCOMPARE(uint32_t(ClIoReturnMap::fromErrno(error)), uint32_t(code));
}

// Runs the slots without an application object; the .moc include supplies the meta-object code for
// the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestDevCommon)
#include "tst_devcommon.moc"
