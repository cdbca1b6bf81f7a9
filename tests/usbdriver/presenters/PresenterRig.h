#ifndef PRESENTERRIG_H
#define PRESENTERRIG_H

#include "ClDeviceInfo.h"
#include "SimCamera.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QObject>

#include <memory>

// Stands in for the driver front end: the presenters' parent, told of an unplug through close(int).
class FakeDriver : public QObject
{
    Q_OBJECT
public:
    QList<int> closedKeys;
    void close(int key) { closedKeys << key; }
};

// A presenter of the class that serves the key, on a simulated bus with one camera of that key.
struct PresenterRig
{
    explicit PresenterRig(int key, bool open = true);
    ~PresenterRig();

    // The IN and OUT transfers since the last clearLog, as (endpoint, bytes requested or sent).
    QVector<SimTransfer> transfers() const { return camera->transfers(); }

    FakeDriver driver;
    SimUsbBus bus;
    std::shared_ptr<SimCamera> camera;
    SimModelV1* model = nullptr;
    ClDeviceInfo* presenter = nullptr; // child of driver
};

std::unique_ptr<ClDeviceInfo> makePresenter(int key, QObject* parent);

#endif // PRESENTERRIG_H
