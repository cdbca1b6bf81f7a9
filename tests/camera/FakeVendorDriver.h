#ifndef FAKEVENDORDRIVER_H
#define FAKEVENDORDRIVER_H

#include "ClCamDevice.h"

#include <QList>

#include <memory>

// Stands in for the vendor-USB driver's discovery side: the cameras "attached" on the bus and the library's
// state are set by the test through a shared bus object.
struct FakeVendorBus
{
    QList<quint32> attachedKeys;   // in the order the bus lists them
    bool bLibraryFails = false;    // the USB library cannot be started
    int nForcedResult = 0;         // non-zero: scan answers this code
    bool bCameraWithError = false; // with a forced code, still hand out a camera object
    int nInitializeCalls = 0;
    int nScanCalls = 0;
    int nLiveDrivers = 0;
};

class FakeVendorDriver
{
public:
    explicit FakeVendorDriver(std::shared_ptr<FakeVendorBus> pBus) : m_pBus(std::move(pBus)) { ++m_pBus->nLiveDrivers; }
    ~FakeVendorDriver() { --m_pBus->nLiveDrivers; }

    int initialize()
    {
        ++m_pBus->nInitializeCalls;
        m_bInitialized = true;
        return m_pBus->bLibraryFails ? -10 : 0;
    }

    int scan(ClCamDevice** ppCamDev)
    {
        ++m_pBus->nScanCalls;
        if (!m_bInitialized)
            return -2;
        if (*ppCamDev)
            return -7;
        if (m_pBus->nForcedResult != 0) {
            if (m_pBus->bCameraWithError)
                *ppCamDev = newCamera(0x09a1001d);
            return m_pBus->nForcedResult;
        }
        if (m_pBus->bLibraryFails || m_pBus->attachedKeys.isEmpty())
            return -6;
        *ppCamDev = newCamera(m_pBus->attachedKeys.first());
        return 0;
    }

private:
    static ClCamDevice* newCamera(quint32 ulKey)
    {
        auto* pCamDev = new ClCamDevice;
        pCamDev->info.strId = QStringLiteral("%1").arg(ulKey, 8, 16, QLatin1Char('0'));
        pCamDev->info.strName = QStringLiteral("Document Camera");
        pCamDev->info.nLink = ClCamDevice::eLINK_VENDOR_USB;
        pCamDev->info.nCamType = ClCamDevice::eTYPE_DOCCAM;
        pCamDev->info.bAvailable = true;
        pCamDev->info.dtLastSeen = QDateTime::currentDateTime();
        return pCamDev;
    }

    std::shared_ptr<FakeVendorBus> m_pBus;
    bool m_bInitialized = false;
};

#endif // FAKEVENDORDRIVER_H
