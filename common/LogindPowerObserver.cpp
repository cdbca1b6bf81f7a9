/*
 * Watches logind's PrepareForSleep signal on D-Bus and holds a "delay" sleep inhibitor lock.
 * Holding the lock lets the notifier's sleep signal run before the system suspends. The lock is
 * released right after the sleep notice and requested again on wake. The bus is the system bus
 * unless TAVO_OVS_POWER_BUS selects the session bus or a bus address. Resetting m_lock closes the
 * descriptor logind handed out, which is what lets it go.
 */
#include "LogindPowerObserver.h"

#include "ClPowerNotifier.h"

#include <QAtomicInt>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace {

const char* const kService = "org.freedesktop.login1";
const char* const kPath = "/org/freedesktop/login1";
const char* const kInterface = "org.freedesktop.login1.Manager";

// A bus address opens a new named connection; the counter gives each observer its own name, which
// the destructor disconnects again.
QDBusConnection openBus(QString* connName)
{
    static QAtomicInt l_counter;
    const QByteArray which = qgetenv("TAVO_OVS_POWER_BUS");
    if (which.isEmpty())
        return QDBusConnection::systemBus();
    if (which == "session")
        return QDBusConnection::sessionBus();
    *connName = QStringLiteral("ClPowerNotifier%1").arg(l_counter.fetchAndAddRelaxed(1));
    return QDBusConnection::connectToBus(QString::fromLocal8Bit(which), *connName);
}

} // namespace

LogindPowerObserver::LogindPowerObserver(ClPowerNotifier* notifier)
    : m_notifier(notifier)
    , m_bus(openBus(&m_qstrConnName))
{
    if (!m_bus.isConnected()) {
        qDebug() << "ClPowerNotifier: no system bus, sleep and wake notices are off";
        return;
    }
    // Only logind itself may announce sleep: the service filter drops the signal from any other sender.
    m_bSubscribed =
        m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                      QStringLiteral("PrepareForSleep"), this, SLOT(slotPrepareForSleep(bool)));
    if (!m_bSubscribed) {
        qDebug() << "ClPowerNotifier: cannot watch logind's PrepareForSleep:" << m_bus.lastError().message();
        return;
    }
    // The lock is only asked for once the subscription is in place, so a granted lock is always
    // released by a later sleep notice.
    takeInhibitLock();
}

LogindPowerObserver::~LogindPowerObserver()
{
    if (m_bSubscribed) {
        m_bus.disconnect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                         QStringLiteral("PrepareForSleep"), this, SLOT(slotPrepareForSleep(bool)));
    }
    // Deleting a watcher still waiting drops its reply, so slotInhibitReply cannot run on a
    // half-destroyed object.
    delete m_pending;
    m_lock = QDBusUnixFileDescriptor();
    // Only a connection this observer opened by name is closed; the shared system and session
    // buses stay open.
    if (!m_qstrConnName.isEmpty())
        QDBusConnection::disconnectFromBus(m_qstrConnName);
}

void LogindPowerObserver::takeInhibitLock()
{
    // A request still waiting or a lock already held: a wake notice does not ask for a second
    // lock.
    if (m_pending || m_lock.isValid())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("TAVO Orvane Suite")
         << QStringLiteral("Closing a running recording") << QStringLiteral("delay");
    m_pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this, &LogindPowerObserver::slotInhibitReply);
}

void LogindPowerObserver::slotInhibitReply(QDBusPendingCallWatcher* watcher)
{
    QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
    // Cleared only for the watcher still recorded, so takeInhibitLock can ask again after this
    // reply.
    if (watcher == m_pending)
        m_pending = nullptr;
    watcher->deleteLater();
    if (reply.isError()) {
        qDebug() << "ClPowerNotifier: no sleep inhibitor lock:" << reply.error().message();
        return;
    }
    // A lock granted after the sleep notice came would only hold the system back: let it go.
    if (!m_bSleeping)
        m_lock = reply.value();
}

void LogindPowerObserver::slotPrepareForSleep(bool bSleep)
{
    if (bSleep) {
        m_bSleeping = true;
        // Runs while the lock is still held, so receivers of sigSystemSleep act before the system
        // suspends.
        m_notifier->onSystemSleep();
        // The receivers have run (the recording is closed): let the system sleep.
        m_lock = QDBusUnixFileDescriptor();
    } else {
        m_bSleeping = false;
        m_notifier->onSystemWake();
        // Asked for again after the wake notice so the next sleep is delayed as well.
        takeInhibitLock();
    }
}
