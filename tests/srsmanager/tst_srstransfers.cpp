// Transfers from several host threads: one transfer per port, waiting for a busy port, and ends on removal and
// destruction.
#include "SrsRig.h"

#include <QtTest>

#include <atomic>
#include <thread>

using Ms = std::chrono::milliseconds;

namespace {

long msSince(SrsRig::Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<Ms>(SrsRig::Clock::now() - start).count());
}

} // namespace

class TestSrsTransfers : public QObject
{
    Q_OBJECT

private slots:
    void busyWithoutWaitAnswersAtOnce();
    void busyWithWaitRetriesUntilTheTimeout();
    void busyWithWaitGetsThePortWhenFree();
    void twoThreadsOnOnePort();
    void writeAndReadAtOnce();
    void unplugEndsATransfer();
    void destructionEndsTransfersAndWaits();
};

void TestSrsTransfers::busyWithoutWaitAnswersAtOnce()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    rig.sim->script(1, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, 2000});
    char data[4] = {1, 2, 3, 4};
    IOReturn first = kIOReturnError;
    std::thread holder([&] { first = rig.manager->writeData(data, 4, 10000, false); });
    QVERIFY(QTest::qWaitFor([&] { return rig.sim->maxConcurrent(1) == 1; }, 5000));
    QCOMPARE(rig.manager->writeData(data, 4, 10000, false), kIOReturnBusy);
    QVERIFY(rig.sim->records().empty()); // answered while the port's transfer still runs
    holder.join();
    QCOMPARE(first, kIOReturnSuccess);
    QCOMPARE(uint32_t(kIOReturnBusy), 0xE00002D5u);
}

void TestSrsTransfers::busyWithWaitRetriesUntilTheTimeout()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    rig.sim->script(1, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, 3000});
    char data[4] = {1, 2, 3, 4};
    std::thread holder([&] { rig.manager->writeData(data, 4, 10000, false); });
    QVERIFY(QTest::qWaitFor([&] { return rig.sim->maxConcurrent(1) == 1; }, 5000));
    const auto start = SrsRig::Clock::now();
    QCOMPARE(rig.manager->writeData(data, 4, 100, true), kIOReturnBusy);
    const long ms = msSince(start);
    QVERIFY2(ms >= 90, qPrintable(QString::number(ms)));
    QVERIFY(rig.sim->records().empty()); // gave up at its own time-out, before the port was free
    holder.join();
}

void TestSrsTransfers::busyWithWaitGetsThePortWhenFree()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    rig.sim->script(1, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, 150});
    char data[4] = {1, 2, 3, 4};
    std::thread holder([&] { rig.manager->writeData(data, 4, 10000, false); });
    QVERIFY(QTest::qWaitFor([&] { return rig.sim->maxConcurrent(1) == 1; }, 5000));
    const auto start = SrsRig::Clock::now();
    QCOMPARE(rig.manager->writeData(data, 4, 20000, true), kIOReturnSuccess);
    const long ms = msSince(start);
    // Once the port is free, well before the wait's own 20 s time-out.
    QVERIFY2(ms >= 100 && ms < 10000, qPrintable(QString::number(ms)));
    holder.join();
    QCOMPARE(rig.sim->records().size(), size_t(2));
}

void TestSrsTransfers::twoThreadsOnOnePort()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    for (int i = 0; i < 200; ++i)
        rig.sim->script(1, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, 1});
    std::atomic<int> ok{0}, busy{0}, other{0};
    std::atomic<bool> go{false};
    const auto writer = [&] {
        while (!go) {}
        char data[4] = {1, 2, 3, 4};
        for (int i = 0; i < 50; ++i) {
            const IOReturn rc = rig.manager->writeData(data, 4, 100, false);
            (rc == kIOReturnSuccess ? ok : rc == kIOReturnBusy ? busy : other)++;
        }
    };
    std::thread a(writer), b(writer);
    go = true;
    a.join();
    b.join();
    QCOMPARE(rig.sim->maxConcurrent(1), 1);
    QCOMPARE(other.load(), 0);
    QCOMPARE(ok + busy, 100);
    QCOMPARE(int(rig.sim->records().size()), ok.load());
    QVERIFY(busy > 0);
}

void TestSrsTransfers::writeAndReadAtOnce()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    // Each transfer is held 2 s: one that waited for the other would never be in flight beside it.
    rig.sim->script(1, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, 2000});
    rig.sim->script(2, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, 2000});
    char out[4] = {1, 2, 3, 4};
    char in[4];
    IOReturn wrote = kIOReturnError, read = kIOReturnError;
    std::thread w([&] { wrote = rig.manager->writeData(out, 4, 10000, false); });
    std::thread r([&] { read = rig.manager->readData(in, 4, 10000, false); });
    w.join();
    r.join();
    QCOMPARE(wrote, kIOReturnSuccess);
    QCOMPARE(read, kIOReturnSuccess);
    QCOMPARE(rig.sim->maxInFlight(), 2); // side by side, not one after the other
}

void TestSrsTransfers::unplugEndsATransfer()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    char in[4];
    IOReturn read = kIOReturnSuccess;
    const auto start = SrsRig::Clock::now();
    std::thread r([&] { read = rig.manager->readData(in, 4, 30000, false); });
    QVERIFY(QTest::qWaitFor([&] { return rig.sim->maxConcurrent(2) == 1; }, 5000));
    rig.sim->unplugReceiver();
    r.join();
    QCOMPARE(read, kIOReturnNoDevice);
    QVERIFY(msSince(start) < 15000); // ended by the unplug, not by the read's 30 s time-out
    QVERIFY(rig.runUntil([&] { return rig.names().size() == 2; }, 1000));
    QCOMPARE(rig.names().back(), std::string(TAVOSRSTRX5DISCONNECTED));
}

void TestSrsTransfers::destructionEndsTransfersAndWaits()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    // Transfers far longer than any test: a destruction that waited for them would not end within its bound.
    constexpr int kHoldMs = 60000;
    rig.sim->script(1, SimTrx5::Step{SimTrx5::Outcome::Hold, 0, kHoldMs});
    char in[4];
    char out[4] = {1, 2, 3, 4};
    IOReturn read = kIOReturnSuccess, wrote = kIOReturnSuccess, waited = kIOReturnSuccess;
    TAVOSRSManager* manager = rig.manager.get(); // the threads never read the owning pointer that is reset

    std::thread r([&] { read = manager->readData(in, 4, kHoldMs, false); });
    std::thread w([&] { wrote = manager->writeData(out, 4, kHoldMs, false); });
    QVERIFY(QTest::qWaitFor([&] { return rig.sim->maxConcurrent(1) == 1 && rig.sim->maxConcurrent(2) == 1; }, 30000));
    // A third caller waits for the busy write port.
    std::thread q([&] { waited = manager->writeData(out, 4, kHoldMs, true); });
    std::this_thread::sleep_for(Ms(50));
    const auto start = SrsRig::Clock::now();
    rig.manager.reset();
    QVERIFY(msSince(start) < 30000); // the transfers were ended, not waited for
    r.join();
    w.join();
    q.join();
    QCOMPARE(read, kIOReturnNotResponding); // the pipe was aborted
    QCOMPARE(wrote, kIOReturnNotResponding);
    QVERIFY(waited == kIOReturnBusy || waited == kIOReturnNotOpen);
    QCOMPARE(rig.sim->openPorts(), 0);
}

QTEST_APPLESS_MAIN(TestSrsTransfers)
#include "tst_srstransfers.moc"
