/*
 * Runs ClPowerNotifier against FakeLogind on a private dbus-daemon bus, whose address reaches the
 * notifier through TAVO_OVS_POWER_BUS. FakeLogind owns the logind name and answers Inhibit with
 * the write end of a new pipe, keeping the read end. newestLockHeld() can therefore tell whether
 * the notifier still holds its newest delay lock. The tests send PrepareForSleep and check the
 * order of sigSystemSleep and sigSystemWake, and that the lock is held while receivers run,
 * released afterwards and taken again on wake. They also check that getInstance() subscribes once,
 * that a signal from another sender is ignored and that a missing bus fails quietly.
 */
#include "ClPowerNotifier.h"
#include "LogindPowerObserver.h"
#include "PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include <poll.h>
#include <unistd.h>

// Plays logind on a private bus: owns its name, grants "delay" locks as pipes and sends PrepareForSleep.
class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeLogind(const QDBusConnection& bus) : m_bus(bus) {}
    ~FakeLogind() override
    {
        // Only the read ends are closed here; the write ends belong to whoever received them
        // through Inhibit.
        for (int fd : m_readEnds)
            ::close(fd);
    }

    QStringList calls;
    // Read ends of the pipes handed out by Inhibit, oldest first; only the last one is polled.
    QList<int> m_readEnds;

    // True while some holder still has the write end of the newest lock open.
    bool newestLockHeld() const
    {
        if (m_readEnds.isEmpty())
            return false;
        // A zero timeout makes poll return at once. POLLHUP on a read end appears once every write
        // end of that pipe is closed, which is how a holder gives the lock back.
        pollfd p{m_readEnds.last(), POLLIN, 0};
        ::poll(&p, 1, 0);
        return !(p.revents & POLLHUP);
    }

    // The signal is sent from the connection that owns the logind name, unlike the dbus-send
    // message in signalFromAnotherSenderIsIgnored.
    void sendPrepareForSleep(bool sleep)
    {
        QDBusMessage sig =
            QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
        sig << sleep;
        m_bus.send(sig);
    }

public slots:
    // Exported through ExportAllSlots as the Manager's Inhibit method. Each call is recorded as
    // what/mode, for example sleep/delay.
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        Q_UNUSED(who);
        Q_UNUSED(why);
        calls << what + "/" + mode;
        int fds[2];
        // If no pipe can be made, an invalid descriptor is returned and no read end is kept.
        if (::pipe(fds) != 0)
            return QDBusUnixFileDescriptor();
        m_readEnds << fds[0];
        QDBusUnixFileDescriptor out(fds[1]); // dups
        ::close(fds[1]);
        return out;
    }

private:
    QDBusConnection m_bus;
};

class TstPower : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PrivateBus> m_bus;
    QString m_address;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        m_bus = std::make_unique<PrivateBus>();
        m_address = m_bus->address();
        QVERIFY(!m_address.isEmpty());
        // Every ClPowerNotifier made in the later tests is pointed at this bus through this
        // variable.
        qputenv("TAVO_OVS_POWER_BUS", m_address.toUtf8());
    }

    void cleanupTestCase() { m_bus.reset(); }

    void sleepWakeCyclesInOrderWithDelayLock()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, "fake-logind");
        QVERIFY(bus.isConnected());
        FakeLogind logind(bus);
        QVERIFY(bus.registerObject("/org/freedesktop/login1", &logind, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.login1"));

        {
            ClPowerNotifier notifier;
            QStringList order;
            bool lockHeldDuringSleepReceiver = false;
            connect(&notifier, &ClPowerNotifier::sigSystemSleep, this, [&] {
                order << "sleep";
                lockHeldDuringSleepReceiver = logind.newestLockHeld();
            });
            connect(&notifier, &ClPowerNotifier::sigSystemWake, this, [&] { order << "wake"; });

            // The notifier asks for a sleep delay lock by itself once it is made.
            QTRY_COMPARE(logind.calls, QStringList({"sleep/delay"}));
            QTRY_VERIFY(logind.newestLockHeld());

            for (int cycle = 0; cycle < 3; ++cycle) {
                logind.sendPrepareForSleep(true);
                // Cycle 0 expects one entry after sleep and two after wake. Each wake takes a new
                // lock, so Inhibit calls grow by one per cycle, two after the first.
                QTRY_COMPARE(order.size(), cycle * 2 + 1);
                // The flag was set inside the sleep receiver, so the lock was still held while
                // that receiver ran.
                QVERIFY(lockHeldDuringSleepReceiver);
                // Released once the receivers have run.
                QTRY_VERIFY(!logind.newestLockHeld());
                logind.sendPrepareForSleep(false);
                QTRY_COMPARE(order.size(), cycle * 2 + 2);
                QTRY_COMPARE(logind.calls.size(), cycle + 2);
                QTRY_VERIFY(logind.newestLockHeld());
            }
            QCOMPARE(order, QStringList({"sleep", "wake", "sleep", "wake", "sleep", "wake"}));
        }
        // Destroying the notifier gives the lock back.
        QTRY_VERIFY(!logind.newestLockHeld());
        // The name is given up so that oneSubscriptionOnly can register it again from its own
        // connection.
        bus.unregisterService("org.freedesktop.login1");
        QDBusConnection::disconnectFromBus("fake-logind");
    }

    void oneSubscriptionOnly()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, "fake-logind2");
        FakeLogind logind(bus);
        QVERIFY(bus.registerObject("/org/freedesktop/login1", &logind, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.login1"));

        ClPowerNotifier* a = ClPowerNotifier::getInstance();
        // getInstance() returns one shared notifier, which this test never deletes.
        QCOMPARE(ClPowerNotifier::getInstance(), a);
        QSignalSpy spy(a, &ClPowerNotifier::sigSystemSleep);
        QTRY_COMPARE(logind.calls.size(), 1);
        logind.sendPrepareForSleep(true);
        QTRY_COMPARE(spy.count(), 1);
        QTest::qWait(200);
        // A further 200 ms brings no second emission, so one PrepareForSleep reaches the shared
        // notifier only once.
        QCOMPARE(spy.count(), 1);
        logind.sendPrepareForSleep(false);
        // Waking takes exactly one more lock.
        QTRY_COMPARE(logind.calls.size(), 2);
        QCOMPARE(logind.calls.size(), 2);
        bus.unregisterService("org.freedesktop.login1");
        QDBusConnection::disconnectFromBus("fake-logind2");
    }

    void signalFromAnotherSenderIsIgnored()
    {
        const QString dbusSend = QStandardPaths::findExecutable("dbus-send");
        if (dbusSend.isEmpty())
            QSKIP("dbus-send is not installed");
        ClPowerNotifier notifier;
        QSignalSpy spy(&notifier, &ClPowerNotifier::sigSystemSleep);
        QProcess send;
        // dbus-send sends from a connection of its own, which does not own the logind name.
        send.start(dbusSend,
                   {"--bus=" + m_address, "--type=signal", "/org/freedesktop/login1",
                    "org.freedesktop.login1.Manager.PrepareForSleep", "boolean:true"});
        QVERIFY(send.waitForFinished(60000));
        QCOMPARE(send.exitCode(), 0);
        QTest::qWait(300);
        // The notifier is expected to drop the signal: 300 ms pass without sigSystemSleep.
        QCOMPARE(spy.count(), 0);
    }

    void noBusMeansNoSignalsAndNoFailure()
    {
        // The address points at a bus that cannot be reached; the notifiers below must still be
        // constructed without failing.
        qputenv("TAVO_OVS_POWER_BUS", "unix:path=/nonexistent/pxg-bus");
        ClPowerNotifier notifier;
        QSignalSpy spy(&notifier, &ClPowerNotifier::sigSystemSleep);
        // The debug message expected from the next notifier is swallowed instead of printed.
        QTest::ignoreMessage(QtDebugMsg, "ClPowerNotifier: no system bus, sleep and wake notices are off");
        ClPowerNotifier second;
        // Without a bus the members still emit when asked.
        notifier.onSystemSleep();
        QCOMPARE(spy.count(), 1);
        // Restores the private bus address for anything that runs after this test.
        qputenv("TAVO_OVS_POWER_BUS", m_address.toUtf8());
    }
};

// A QCoreApplication is enough here, since D-Bus needs an event loop but no widgets.
QTEST_GUILESS_MAIN(TstPower)
#include "tst_power.moc"
