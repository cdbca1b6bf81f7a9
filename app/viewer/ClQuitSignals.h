#ifndef CLQUITSIGNALS_H
#define CLQUITSIGNALS_H

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the signal sigQuit on the GUI thread (through a socket pair: the handler only
// writes one byte).
class ClQuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit ClQuitSignals(QObject* parent = nullptr);
    ~ClQuitSignals() override;

    bool isActive() const { return m_pNotifier != nullptr; }

signals:
    void sigQuit(int signalNumber);

private:
    void readSignal();
    static void handler(int signalNumber);

    QSocketNotifier* m_pNotifier = nullptr;
};

#endif // CLQUITSIGNALS_H
