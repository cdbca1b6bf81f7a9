/*
 * Builds a presenter for a camera key on a simulated bus. The key's low 16 bits pick the camera
 * model, and the camera joins the rig's bus. The presenter, parented to the fake driver, talks
 * through that bus, and an unplug notice closes the key on the driver.
 */
#include "PresenterRig.h"

#include "ClPresenterQ3t.h"
#include "ClUsbPresenterFactory.h"

std::unique_ptr<ClDeviceInfo> makePresenter(int key, QObject* parent)
{
    // Keys outside the table get a Q-3t, whose open then refuses them.
    ClDeviceInfo* made = ClUsbPresenterFactory::makePresenter(key, parent);
    return std::unique_ptr<ClDeviceInfo>(made ? made : new ClPresenterQ3t(key, parent));
}

PresenterRig::PresenterRig(int key, bool open)
{
    const auto product = static_cast<quint16>(key & 0xFFFF);
    // Products 0x15 and 0x19 get a Q-3zx model and any other a Q-3t; for example, key 0x09A10015
    // gives product 0x15.
    camera = (product == 0x15 || product == 0x19) ? SimModelV1::makeQ3zx(product, &model)
                                                  : SimModelV1::makeQ3t(product, &model);
    bus.attach(camera);
    presenter = makePresenter(key, &driver).release();
    presenter->setUsbBackend(&bus);
    presenter->setUnplugNotice(&driver, [this, key]() { driver.close(key); });
    // The log is cleared only after a successful open, so tests see only their own transfers.
    if (open && presenter->open() == 0)
        camera->clearLog();
}

PresenterRig::~PresenterRig()
{
    delete presenter;
}
