#include "PresenterRig.h"

#include "ClPresenterGG7.h"
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ClPresenterV20k.h"
#include "ClPresenterV500.h"
#include "ClPresenterV60k.h"

std::unique_ptr<ClDeviceInfo> makePresenter(int key, QObject* parent)
{
    switch (key) {
    case 0x09A10008:
        return std::make_unique<ClPresenterV20k>(key, parent);
    case 0x09A1000F:
        return std::make_unique<ClPresenterV500>(key, parent);
    case 0x09A10012:
        return std::make_unique<ClPresenterGG7>(key, parent);
    case 0x09A10013:
        return std::make_unique<ClPresenterV60k>(key, parent);
    case 0x09A10015:
    case 0x09A10019:
        return std::make_unique<ClPresenterQ3zx>(key, parent);
    default:
        return std::make_unique<ClPresenterQ3t>(key, parent);
    }
}

PresenterRig::PresenterRig(int key, bool open)
{
    const auto product = static_cast<quint16>(key & 0xFFFF);
    camera = (product == 0x15 || product == 0x19) ? SimModelV1::makeQ3zx(product, &model)
                                                  : SimModelV1::makeQ3t(product, &model);
    bus.attach(camera);
    presenter = makePresenter(key, &driver).release();
    presenter->setUsbBackend(&bus);
    presenter->setUnplugNotice(&driver, [this, key]() { driver.close(key); });
    if (open && presenter->open() == 0)
        camera->clearLog();
}

PresenterRig::~PresenterRig()
{
    delete presenter;
}
