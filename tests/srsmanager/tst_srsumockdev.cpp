// TAVOSRSManager on its real platform code (sysfs, libudev, libusb) against the simulated receiver in a umockdev
// test bed: arrival, removal, re-plug, report descriptors, interrupt transfers and a port that cannot be opened.
// Each test function runs in a process of its own, with its own test bed.
#include "SrsSeams.h"
#include "TAVOSRSManager.h"
#include "Trx5Bed.h"

#include <cstdlib>
#include <cstring>

#include <QtTest>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <unistd.h>

using Names = std::vector<std::string>;

namespace {

// The manager on the default seams, with the notifications it posted.
class Host
{
public:
    Host() : manager(new TAVOSRSManager)
    {
        m_token =
            TAVONotificationCenter::defaultCenter().addObserver("", manager.get(), [this](const TAVONotification& n) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_names.push_back(n.name);
            });
    }
    ~Host()
    {
        TAVONotificationCenter::defaultCenter().removeObserver(m_token);
        manager.reset();
    }
    Names names() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }
    bool runUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end)
            manager->runFor(5);
        return done();
    }
    bool waitFor(size_t count, int ms = 5000)
    {
        return runUntil([&] { return names().size() >= count; }, ms);
    }
    // Runs the loop for a while to show that nothing more comes: the search after a change is 0.3 s away.
    void settle()
    {
        runUntil([] { return false; }, 1200);
    }

    std::unique_ptr<TAVOSRSManager> manager;

private:
    mutable std::mutex m_mutex;
    Names m_names;
    uint64_t m_token = 0;
};

// Standard error of this process, while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        m_file = std::tmpfile();
        ::dup2(fileno(m_file), 2);
    }
    ~StderrCapture() { restore(); }
    std::string text()
    {
        restore();
        std::string out;
        std::rewind(m_file);
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            out.append(buffer, n);
        return out;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    int m_saved = -1;
    FILE* m_file = nullptr;
};

} // namespace

class TestSrsUmockdev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectAndTransfer();
    void unplugAndReplug();
    void lostRemovalNoticeFoundByTransfer();
    void onePortFails();
    void withoutHidDriver();
};

void TestSrsUmockdev::initTestCase()
{
    if (!umockdevPreloaded())
        QSKIP("needs umockdev's preload library (run under umockdev-wrapper)");
}

// Both ports open through libusb after the kernel's HID driver has let go; the manager's own claim is no change.
void TestSrsUmockdev::connectAndTransfer()
{
    Trx5Bed trx5;
    trx5.plug();
    Host host;
    QVERIFY(host.waitFor(1));
    QCOMPARE(host.names(), Names{TAVOSRSTRX5CONNECTED});
    QVERIFY(host.manager->isAlive());
    const std::vector<std::string> calls = trx5.bed.calls();
    QVERIFY(std::count(calls.begin(), calls.end(), "DISCONNECT_CLAIM 0") == 1);
    QVERIFY(std::count(calls.begin(), calls.end(), "DISCONNECT_CLAIM 2") == 1);

    const char out[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    QCOMPARE(host.manager->writeData(out, sizeof out, 500, false), kIOReturnSuccess);
    trx5.sim->queueRead({0x41, 0x42, 0x43, 0x44});
    char in[4] = {};
    QCOMPARE(host.manager->readData(in, sizeof in, 500, false), kIOReturnSuccess);
    QCOMPARE(QByteArray(in, 4), QByteArray("ABCD"));
    // A read with nothing to read ends at its time-out, the URB discarded by libusb.
    QCOMPARE(host.manager->readData(in, sizeof in, 100, false), kIOReturnNotResponding);

    const std::vector<SimTrx5::Record> records = trx5.sim->records();
    QVERIFY(records.size() >= 2);
    QCOMPARE(records[0].port, 1);
    QCOMPARE(records[0].data, std::vector<uint8_t>(out, out + 8));
    QCOMPARE(records[1].port, 2);

    host.settle();
    QCOMPARE(host.names(), Names{TAVOSRSTRX5CONNECTED});
}

// The kernel sends no HID event at the unplug of a receiver whose HID interfaces are all claimed: its USB
// device's removal is the notice.
void TestSrsUmockdev::unplugAndReplug()
{
    Trx5Bed trx5;
    trx5.keyboard = false;
    trx5.plug();
    Host host;
    QVERIFY(host.waitFor(1));
    QCOMPARE(host.names(), Names{TAVOSRSTRX5CONNECTED});

    trx5.unplug();
    QVERIFY(host.runUntil([&] { return !host.manager->isAlive(); }, 5000));
    QCOMPARE(host.names(), (Names{TAVOSRSTRX5CONNECTED, TAVOSRSTRX5DISCONNECTED}));
    char byte = 0;
    QCOMPARE(host.manager->writeData(&byte, 1, 50, false), kIOReturnNotOpen);

    trx5.plug();
    QVERIFY(host.waitFor(3));
    host.settle();
    QCOMPARE(host.names(), (Names{TAVOSRSTRX5CONNECTED, TAVOSRSTRX5DISCONNECTED, TAVOSRSTRX5CONNECTED}));
    QVERIFY(host.manager->isAlive());
    QCOMPARE(host.manager->writeData(&byte, 1, 500, false), kIOReturnSuccess);
}

// A removal whose notice never came: the read waiting on the receiver ends with "no device", and that starts the
// search that closes the ports.
void TestSrsUmockdev::lostRemovalNoticeFoundByTransfer()
{
    Trx5Bed trx5;
    trx5.keyboard = false;
    trx5.plug();
    Host host;
    QVERIFY(host.waitFor(1));
    QCOMPARE(host.names(), Names{TAVOSRSTRX5CONNECTED});

    auto read = std::async(std::launch::async, [&] {
        char in[4];
        return host.manager->readData(in, sizeof in, 10000, false);
    });
    trx5.unplug(true);
    QVERIFY(read.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
    QCOMPARE(read.get(), kIOReturnNoDevice);
    QVERIFY(host.waitFor(2));
    QCOMPARE(host.names(), (Names{TAVOSRSTRX5CONNECTED, TAVOSRSTRX5DISCONNECTED}));
    QVERIFY(!host.manager->isAlive());
}

// Port 2 cannot be claimed: one notice, both ports closed, the kernel's driver back on port 1, and the events of
// the manager's own claim and release bring no new search. Nothing is written to standard error.
void TestSrsUmockdev::onePortFails()
{
    Trx5Bed trx5;
    trx5.sim->failOpenPort2 = kIOReturnBusy;
    trx5.plug();
    StderrCapture err;
    Host host;
    QVERIFY(host.waitFor(1));
    host.settle();
    QCOMPARE(host.names(), Names{TAVOSRSTRX5DRIVERNOTINSTALLED});
    QVERIFY(!host.manager->isAlive());
    const std::vector<std::string> calls = trx5.bed.calls();
    QVERIFY(std::count(calls.begin(), calls.end(), "CONNECT 0") == 1);
    QCOMPARE(QString::fromStdString(err.text()), QString());
}

// No HID driver bound (no report descriptor in sysfs): the descriptors come from the device.
void TestSrsUmockdev::withoutHidDriver()
{
    Trx5Bed trx5;
    trx5.plug(false);
    Host host;
    QVERIFY(host.waitFor(1));
    QCOMPARE(QString::fromStdString(host.names().front()), QString(TAVOSRSTRX5CONNECTED));
    QVERIFY(host.manager->isAlive());
    host.settle();
    QCOMPARE(host.names(), Names{TAVOSRSTRX5CONNECTED});
}

QTEST_GUILESS_MAIN(TestSrsUmockdev)
#include "tst_srsumockdev.moc"
