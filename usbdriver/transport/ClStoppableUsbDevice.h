/*
 * Declares a device wrapper that forwards every call to the inner device unchanged except
 * bulkTransfer, which checks a shared stopping flag and a per-pipe idle set. The inner device is
 * owned, so destroying the wrapper destroys it. The flag is shared with the backend that made the
 * wrapper and with whoever sets it.
 */
#ifndef CLSTOPPABLEUSBDEVICE_H
#define CLSTOPPABLEUSBDEVICE_H

#include "AbsUsbDevice.h"

#include <QSet>

#include <atomic>
#include <memory>
#include <mutex>

// An opened device of ClStoppableUsbBackend: forwards everything, and refuses a retry while stopping.
class ClStoppableUsbDevice : public AbsUsbDevice
{
public:
    ClStoppableUsbDevice(std::unique_ptr<AbsUsbDevice> inner, std::shared_ptr<std::atomic<bool>> stopping);

    int activeConfiguration() override { return inner->activeConfiguration(); }
    int firstConfigurationValue() override { return inner->firstConfigurationValue(); }
    UsbStatus setConfiguration(int value) override { return inner->setConfiguration(value); }
    UsbStatus claimInterface(int number) override { return inner->claimInterface(number); }
    void releaseInterface(int number) override { inner->releaseInterface(number); }
    UsbStatus setAltSetting(int number, int alt) override { return inner->setAltSetting(number, alt); }
    UsbStatus endpoints(int number, int alt, QVector<UsbEndpoint>* out) override
    {
        return inner->endpoints(number, alt, out);
    }
    UsbStatus clearHalt(quint8 endpoint) override { return inner->clearHalt(endpoint); }
    UsbStatus bulkTransfer(quint8 endpoint, unsigned char* data, int length, int* transferred,
                           unsigned int timeoutMs) override;
    UsbStatus reenumerate() override { return inner->reenumerate(); }
    int watchRemoval(std::function<void()> onLeft) override { return inner->watchRemoval(std::move(onLeft)); }
    void unwatchRemoval(int handle) override { inner->unwatchRemoval(handle); }

private:
    std::unique_ptr<AbsUsbDevice> inner;
    // Set from outside and read on each bulk transfer; never written here.
    std::shared_ptr<std::atomic<bool>> stopping;
    // Guards idlePipes only; the flag itself is atomic.
    std::mutex mutex;
    QSet<quint8> idlePipes; // pipes whose last transfer moved nothing
};

#endif // CLSTOPPABLEUSBDEVICE_H
