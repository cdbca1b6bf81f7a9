// TAVOSRSManager on a simulated receiver: searches and notifications, transfer results, time-outs.
#include "SrsRig.h"

#include <QtTest>

#include <thread>

using Ms = std::chrono::milliseconds;
using Names = std::vector<std::string>;

// Runs TAVOSRSManager against the simulated receiver: connection and hot-plug notifications,
// transfer results, time-outs, and the notification centre's dispatch order.
class TestSrsManager : public QObject
{
    Q_OBJECT

private slots:
    void connectsAfterTheFirstTurn();
    void burstGivesOneSearch();
    void decision_data();
    void decision();
    void disconnectedOnce();
    void transferResults_data();
    void transferResults();
    void shortReadTimesOut();
    void timeouts_data();
    void timeouts();
    void notOpen();
    void notificationCentreOrder();
};

void TestSrsManager::connectsAfterTheFirstTurn()
{
    SrsRig rig;
    // The rig sits idle for 100 ms first; the delay measured below starts at the first turn, not
    // at construction.
    std::this_thread::sleep_for(Ms(100));
    const auto first = SrsRig::Clock::now();
    QVERIFY(rig.runUntil([&] { return !rig.notes().empty(); }, 2000));
    QCOMPARE(rig.names(), Names{TAVOSRSTRX5CONNECTED});
    const auto ms = std::chrono::duration_cast<Ms>(rig.notes().front().when - first).count();
    // The connection is announced about 300 ms after the loop first runs.
    QVERIFY2(ms >= 295 && ms < 500, qPrintable(QString::number(ms)));
    QVERIFY(rig.manager->isAlive());
    // Both receiver ports are opened on connection.
    QCOMPARE(rig.sim->openPorts(), 2);
    QCOMPARE(std::string(TAVOSRSTRX5CONNECTED), std::string("TAVOSRSTRX5CONNECTED"));
}

void TestSrsManager::burstGivesOneSearch()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    const int searches = rig.sim->searches();
    SrsRig::Clock::time_point last;
    for (int i = 0; i < 5; ++i) {
        // Even turns plug and odd turns unplug, so the five changes end with a mouse plugged in.
        i % 2 ? rig.sim->unplugMouse() : rig.sim->plugMouse();
        last = SrsRig::Clock::now();
        rig.runFor(50);
    }
    QVERIFY(rig.runUntil([&] { return rig.notes().size() == 2; }, 1000));
    rig.runFor(400);
    // Changes 50 ms apart are merged into a single search.
    QCOMPARE(rig.sim->searches(), searches + 1);
    QCOMPARE(rig.names(), (Names{TAVOSRSTRX5CONNECTED, TAVOOTHERHIDCHANGED}));
    const auto ms = std::chrono::duration_cast<Ms>(rig.notes().back().when - last).count();
    // The merged search comes about 300 ms after the last change of the burst.
    QVERIFY2(ms >= 295 && ms < 450, qPrintable(QString::number(ms)));
}

// clang-format off
void TestSrsManager::decision_data()
{
    // The setup is applied before the rig exists; the change comes after the first notification.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<bool>("alive");

    QTest::newRow("connected, a mouse comes") << "" << "mouse" << QStringList{"TAVOSRSTRX5CONNECTED", "TAVOOTHERHIDCHANGED"} << true;
    QTest::newRow("connected, the receiver goes") << "" << "unplug" << QStringList{"TAVOSRSTRX5CONNECTED", "TAVOSRSTRX5DISCONNECTED"} << false;
    QTest::newRow("a port cannot be opened") << "failopen" << "" << QStringList{"TAVOSRSTRX5DRIVERNOTINSTALLED"} << false;
    QTest::newRow("no receiver") << "noreceiver" << "" << QStringList{"TAVOOTHERHIDCHANGED"} << false;
    QTest::newRow("no receiver, a mouse comes") << "noreceiver" << "mouse" << QStringList{"TAVOOTHERHIDCHANGED", "TAVOOTHERHIDCHANGED"} << false;
    QTest::newRow("report descriptor unreadable") << "noreport" << "" << QStringList{"TAVOOTHERHIDCHANGED"} << false;
    QTest::newRow("other usage page") << "otherpage" << "" << QStringList{"TAVOOTHERHIDCHANGED"} << false;
    QTest::newRow("page without the vendor byte") << "notvendor" << "" << QStringList{"TAVOOTHERHIDCHANGED"} << false;
    QTest::newRow("receiver comes later") << "noreceiver" << "plug" << QStringList{"TAVOOTHERHIDCHANGED", "TAVOSRSTRX5CONNECTED"} << true;
}
// clang-format on

void TestSrsManager::decision()
{
    QFETCH(QString, setup);
    QFETCH(QString, change);
    QFETCH(QStringList, notes);
    QFETCH(bool, alive);
    auto sim = std::make_shared<SimTrx5>();
    if (setup == "failopen")
        sim->failOpenPort2 = kIOReturnNotPrivileged;
    if (setup == "noreceiver")
        sim->unplugReceiver();
    if (setup == "noreport")
        sim->failReportDescriptor = true;
    if (setup == "otherpage")
        sim->port1Report = {0x06, 0x03, 0xFF};
    if (setup == "notvendor")
        sim->port2Report = {0x06, 0x04, 0x00};
    SrsRig rig(sim);
    QVERIFY(rig.runUntil([&] { return !rig.notes().empty(); }, 2000));
    if (change == "mouse")
        sim->plugMouse();
    if (change == "unplug")
        sim->unplugReceiver();
    if (change == "plug")
        sim->plugReceiver();
    // A change waits 500 ms, longer than the delayed search; without one, 50 ms is enough to see
    // that nothing more is posted.
    rig.runFor(change.isEmpty() ? 50 : 500);
    QStringList got;
    for (const std::string& n : rig.names())
        got << QString::fromStdString(n);
    QCOMPARE(got, notes);
    QCOMPARE(rig.manager->isAlive(), alive);
    // Both ports are open exactly when the manager is alive.
    QCOMPARE(sim->openPorts(), alive ? 2 : 0);
}

void TestSrsManager::disconnectedOnce()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    rig.sim->unplugReceiver();
    // Unplugging posts one disconnection; the mouse plugged in afterwards only posts a HID change,
    // not a second disconnection.
    rig.runFor(400);
    rig.sim->plugMouse();
    rig.runFor(400);
    QCOMPARE(rig.names(), (Names{TAVOSRSTRX5CONNECTED, TAVOSRSTRX5DISCONNECTED, TAVOOTHERHIDCHANGED}));
    char data[4] = {1, 2, 3, 4};
    // While disconnected, transfers report the port as not open.
    QCOMPARE(rig.manager->writeData(data, 4, 10, false), kIOReturnNotOpen);
    rig.sim->plugReceiver();
    rig.runFor(400);
    QCOMPARE(rig.names().back(), std::string(TAVOSRSTRX5CONNECTED));
    // Plugging the receiver back in reconnects, and writes work again.
    QCOMPARE(rig.manager->writeData(data, 4, 10, false), kIOReturnSuccess);
}

void TestSrsManager::transferResults_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("expected");
    // Only a stalled transfer makes the manager clear the stall once.
    QTest::addColumn<int>("stalls");
    using O = SimTrx5::Outcome;
    QTest::newRow("write complete") << 1 << int(O::Complete) << int(kIOReturnSuccess) << 0;
    QTest::newRow("read complete") << 2 << int(O::Complete) << int(kIOReturnSuccess) << 0;
    QTest::newRow("write stall") << 1 << int(O::Stall) << int(kIOUSBPipeStalled) << 1;
    QTest::newRow("read stall") << 2 << int(O::Stall) << int(kIOUSBPipeStalled) << 1;
    QTest::newRow("read no device") << 2 << int(O::NoDevice) << int(kIOReturnNoDevice) << 0;
    QTest::newRow("write time-out") << 1 << int(O::Timeout) << int(kIOReturnNotResponding) << 0;
    QTest::newRow("read time-out") << 2 << int(O::Timeout) << int(kIOReturnNotResponding) << 0;
}

void TestSrsManager::transferResults()
{
    QFETCH(int, port);
    QFETCH(int, outcome);
    QFETCH(int, expected);
    QFETCH(int, stalls);
    SrsRig rig;
    QVERIFY(rig.connect());
    // Scripts the outcome of the next transfer on that port only.
    rig.sim->script(port, SimTrx5::Step{SimTrx5::Outcome(outcome)});
    char data[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const IOReturn rc =
        port == 1 ? rig.manager->writeData(data, 12, 50, false) : rig.manager->readData(data, 12, 50, false);
    QCOMPARE(int(rc), expected);
    QCOMPARE(rig.sim->clearedStalls(), stalls);
    const auto records = rig.sim->records();
    // Exactly one transfer reached the simulator; only a write's data is compared.
    QCOMPARE(records.size(), size_t(1));
    QCOMPARE(records[0].port, port);
    if (port == 1)
        QCOMPARE(records[0].data, std::vector<uint8_t>(data, data + 12));
    // The port is free again.
    QCOMPARE(rig.manager->writeData(data, 12, 50, false), kIOReturnSuccess);
}

void TestSrsManager::shortReadTimesOut()
{
    SrsRig rig;
    QVERIFY(rig.connect());
    // The read gets 5 of the 8 bytes, so it never completes and times out.
    rig.sim->script(2, SimTrx5::Step{SimTrx5::Outcome::Short, 5});
    char buffer[8];
    const auto start = SrsRig::Clock::now();
    QCOMPARE(rig.manager->readData(buffer, 8, 150, false), kIOReturnNotResponding);
    const auto ms = std::chrono::duration_cast<Ms>(SrsRig::Clock::now() - start).count();
    // Time-out after the asked 150 ms, within a tolerance.
    QVERIFY2(ms >= 145 && ms < 400, qPrintable(QString::number(ms)));
    // A whole answer is read at once.
    rig.sim->queueRead({1, 2, 3, 4, 5, 6, 7, 8});
    QCOMPARE(rig.manager->readData(buffer, 8, 150, false), kIOReturnSuccess);
    QCOMPARE(buffer[7], char(8));
}

void TestSrsManager::timeouts_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("used");
    // With 0 ms the pipe's interval is used, raised to at least 10 ms (interval 8 gives 10); an
    // asked time below the interval is raised to it (20 gives 50); a larger one is used as asked
    // (200).
    QTest::newRow("0 ms: the pipe's own, at least 10 ms") << 8 << 0 << 10;
    QTest::newRow("0 ms: the pipe's interval") << 50 << 0 << 50;
    QTest::newRow("asked below the pipe's") << 50 << 20 << 50;
    QTest::newRow("asked") << 8 << 200 << 200;
}

void TestSrsManager::timeouts()
{
    QFETCH(int, interval);
    QFETCH(int, asked);
    QFETCH(int, used);
    auto sim = std::make_shared<SimTrx5>();
    sim->pipeInterval = static_cast<uint8_t>(interval);
    SrsRig rig(sim);
    QVERIFY(rig.connect());
    char data[2] = {1, 2};
    QCOMPARE(rig.manager->writeData(data, 2, static_cast<unsigned>(asked), false), kIOReturnSuccess);
    QCOMPARE(int(sim->records().back().timeoutMs), used);
}

void TestSrsManager::notOpen()
{
    auto sim = std::make_shared<SimTrx5>();
    sim->unplugReceiver();
    SrsRig rig(sim);
    char data[2] = {1, 2};
    QCOMPARE(rig.manager->writeData(data, 2, 10, true), kIOReturnNotOpen);
    QCOMPARE(rig.manager->readData(data, 2, 10, true), kIOReturnNotOpen);
    // The null buffer is refused as a bad argument, although the receiver is not open either.
    QCOMPARE(rig.manager->readData(nullptr, 2, 10, true), kIOReturnBadArgument);
    QVERIFY(!rig.manager->isAlive());
    QCOMPARE(uint32_t(kIOReturnNotOpen), 0xE00002CDu);
}

// Dispatch order in a private centre: an observer matches when its name is empty or equal and its
// object is null or the posting object; one removed during the round is skipped.
void TestSrsManager::notificationCentreOrder()
{
    TAVONotificationCenter centre;
    std::vector<std::string> calls;
    int a = 0, b = 0;
    uint64_t third = 0;
    centre.addObserver("X", &a, [&](const TAVONotification&) { calls.push_back("first"); });
    const uint64_t second = centre.addObserver("", nullptr, [&](const TAVONotification& n) {
        calls.push_back("second " + n.name);
        centre.removeObserver(third); // removed while the round runs: not called
    });
    third = centre.addObserver("X", nullptr, [&](const TAVONotification&) { calls.push_back("third"); });
    centre.addObserver("X", &b, [&](const TAVONotification&) { calls.push_back("other object"); });
    // Posted for &a: the first observer and the catch-all match; third is removed by second before
    // its turn; the &b observer does not match the object.
    centre.postNotification("X", &a);
    QCOMPARE(calls, (std::vector<std::string>{"first", "second X"}));
    centre.removeObserver(second);
    calls.clear();
    // After second is removed, no observer is named Y, so nothing is called.
    centre.postNotification("Y", &b);
    QVERIFY(calls.empty());
}

// No QApplication is created, because these tests use no windows.
QTEST_APPLESS_MAIN(TestSrsManager)
#include "tst_srsmanager.moc"
