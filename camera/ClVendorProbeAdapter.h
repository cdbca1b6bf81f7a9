#ifndef CLVENDORPROBEADAPTER_H
#define CLVENDORPROBEADAPTER_H

#include "AbsVendorCamProbe.h"

#include <memory>

// Serves a vendor-USB driver object as the scanner's probe. TDriver offers int initialize() and
// int scan(ClCamDevice**); the adapter owns the driver.
template <class TDriver>
class ClVendorProbeAdapter : public AbsVendorCamProbe
{
public:
    explicit ClVendorProbeAdapter(std::unique_ptr<TDriver> pDriver) : m_pDriver(std::move(pDriver)) {}

    int initialize() override { return m_pDriver->initialize(); }
    int scan(ClCamDevice** ppCamDev) override { return m_pDriver->scan(ppCamDev); }

    TDriver* driver() const { return m_pDriver.get(); }

private:
    std::unique_ptr<TDriver> m_pDriver;
};

#endif // CLVENDORPROBEADAPTER_H
