#ifndef CLDOCTVUSBSETTING_H
#define CLDOCTVUSBSETTING_H

#include "ClQueuedCamSetting.h"
#include "TvCmd.h"

#include <atomic>

// Settings back end of the cameras that speak the maker's own USB protocol. Their camera commands travel by
// the vendor-USB driver itself, so without a bound driver (the viewer never binds one) every request is
// accepted, queued and discarded by the worker; with one, requests are answered at once without reaching
// the camera.
class ClDocTvusbSetting : public ClQueuedCamSetting
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 3000;

    static ClDocTvusbSetting* getInstance();

    void setUvcInstance(void* driver, int key);

    // The lens message built for a local answer ("PARAM2" carries the rotation after a rotate request).
    static TV_CMD lensCommand(int nId, const QString& text, bool bRotated);

public slots:
    void setup() override;
    void teardown() override;
    int read(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;
    int write(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;

    void slotPostTimeout() override;
    void slotDriverError(int nError);
    void slotStreamError(int nError, int nKind);

protected:
    void processRequest(const stCmdReq& req) override;

private:
    ClDocTvusbSetting();

    std::atomic<void*> m_pDriver{nullptr};
    std::atomic<int> m_nKey{0};
    bool m_bRotated = false; // worker only
};

#endif // CLDOCTVUSBSETTING_H
