#ifndef LOGINDPOWEROBSERVER_H
#define LOGINDPOWEROBSERVER_H

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

class ClPowerNotifier;
class QDBusPendingCallWatcher;

// Watches logind's PrepareForSleep signal and holds a "delay" inhibitor lock while the machine is awake,
// so that the sleep receivers (the recorder closing its file) run before the system goes down.
// The bus is the system bus; TAVO_OVS_POWER_BUS ("session" or a bus address) points it elsewhere.
class LogindPowerObserver : public QObject
{
    Q_OBJECT
public:
    explicit LogindPowerObserver(ClPowerNotifier* notifier);
    ~LogindPowerObserver() override;

private slots:
    void slotPrepareForSleep(bool bSleep);
    void slotInhibitReply(QDBusPendingCallWatcher* watcher);

private:
    void takeInhibitLock();

    ClPowerNotifier* m_notifier;
    QString m_qstrConnName; // set while m_bus is opened: keep it first
    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    QDBusPendingCallWatcher* m_pending = nullptr;
    bool m_bSubscribed = false;
    bool m_bSleeping = false;
};

#endif // LOGINDPOWEROBSERVER_H
