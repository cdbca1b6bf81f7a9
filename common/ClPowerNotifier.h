#ifndef CLPOWERNOTIFIER_H
#define CLPOWERNOTIFIER_H

#include <QObject>
#include <memory>

class LogindPowerObserver;

// Turns the system's "about to sleep" and "woke up" notices into two signals on the GUI thread.
class ClPowerNotifier : public QObject
{
    Q_OBJECT
public:
    static ClPowerNotifier* getInstance();

    explicit ClPowerNotifier(QObject* parent = nullptr);
    ~ClPowerNotifier() override;

    void onSystemSleep();
    void onSystemWake();

signals:
    void sigSystemSleep();
    void sigSystemWake();

private:
    std::unique_ptr<LogindPowerObserver> m_observer;
};

#endif // CLPOWERNOTIFIER_H
