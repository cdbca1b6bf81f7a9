/*
 * Sets up a simulated Q-27 on its own bus, with a presenter opened once in the constructor. The
 * open result is stored rather than checked, and the log is cleared afterwards, so transfers(),
 * outs() and ins() show only later traffic. run() forwards a command number, using an empty
 * QVariant when no parameter is given.
 */
#include "Q27Rig.h"

Q27Rig::Q27Rig()
{
    camera = SimModelQ27::make(&model);
    bus.attach(camera);
    presenter.reset(new Q27Probe(ClPresenterQ27::kKey, nullptr));
    presenter->setUsbBackend(&bus);
    openResult = presenter->open();
    camera->clearLog();
}

Q27Rig::~Q27Rig()
{
    presenter.reset();
}

QVector<SimTransfer> Q27Rig::transfers()
{
    return camera->transfers();
}

QVector<SimTransfer> Q27Rig::outs()
{
    QVector<SimTransfer> out;
    for (const SimTransfer& t : camera->transfers()) {
        if (!t.isIn())
            out << t;
    }
    return out;
}

QVector<SimTransfer> Q27Rig::ins()
{
    QVector<SimTransfer> in;
    for (const SimTransfer& t : camera->transfers()) {
        if (t.isIn())
            in << t;
    }
    return in;
}

int Q27Rig::run(int number, QVariant& parameter)
{
    return presenter->CommandPresenter(number, parameter);
}

int Q27Rig::run(int number)
{
    QVariant none;
    return presenter->CommandPresenter(number, none);
}
