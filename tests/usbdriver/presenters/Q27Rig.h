#ifndef Q27RIG_H
#define Q27RIG_H

#include "ClPresenterQ27.h"
#include "SimCamera.h"
#include "SimModelQ27.h"
#include "SimUsbBus.h"

#include <memory>

// A Q-27 presenter whose members the tests may look at.
class Q27Probe : public ClPresenterQ27
{
public:
    using ClPresenterQ27::ClPresenterQ27;
    using ClPresenterQ27::currentCommand;
    using ClPresenterQ27::readData;
    using ClPresenterQ27::rectId;
    using ClPresenterQ27::transferId;
    using ClPresenterQ27::uploadKind;
    using ClPresenterQ27::uploadPercent;
    using ClPresenterQ27::uploadSent;
    using ClPresenterQ27::uploadSize;
    using ClPresenterQ27::uploadState;
    using ClPresenterQ27::writeData;
};

// A simulated Q-27 on its own bus and an open presenter for it.
struct Q27Rig
{
    Q27Rig();
    ~Q27Rig();

    // The transfers since the last clearLog, and only the OUT or IN ones.
    QVector<SimTransfer> transfers();
    QVector<SimTransfer> outs();
    QVector<SimTransfer> ins();
    int run(int number, QVariant& parameter);
    int run(int number);

    SimUsbBus bus;
    SimModelQ27* model = nullptr;
    std::shared_ptr<SimCamera> camera;
    std::unique_ptr<Q27Probe> presenter;
    int openResult = 0;
};

#endif // Q27RIG_H
