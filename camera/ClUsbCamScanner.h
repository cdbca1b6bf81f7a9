#ifndef CLUSBCAMSCANNER_H
#define CLUSBCAMSCANNER_H

#include "AbsCamScanner.h"
#include "ClCamDevice.h"

#include <QList>

#include <functional>
#include <memory>

class AbsCameraList;
class AbsVendorCamProbe;
class ClCamFilter;
class QTimer;

// Polls the cameras on USB every 3000 ms: the system camera list through the filter, and the vendor-USB probe
// when the filter accepts the maker's document cameras.
class ClUsbCamScanner : public AbsCamScanner
{
    Q_OBJECT

public:
    using ProbeFactory = std::function<std::unique_ptr<AbsVendorCamProbe>()>;

    static constexpr int kPassIntervalMs = 3000;

    // Takes the filter; null accepts every camera.
    explicit ClUsbCamScanner(ClCamFilter* pFilter);
    ~ClUsbCamScanner() override;

    // The camera list and vendor probe that scanners made from now on use. By default the sysfs list and
    // no vendor probe.
    static void setDefaultCameraList(std::shared_ptr<AbsCameraList> pList);
    static std::shared_ptr<AbsCameraList> defaultCameraList();
    static void setDefaultProbeFactory(ProbeFactory factory);

    void setCameraList(std::shared_ptr<AbsCameraList> pList) { m_pCameraList = std::move(pList); }

    bool hasVendorProbe() const { return m_pVendorProbe != nullptr; }
    int passInterval() const;
    bool isTimerActive() const;
    QList<ClCamDevice::stCameraInfo> lastPass() const { return m_lastPass; }

public slots:
    bool start() override;
    void stop() override;
    bool isScanning() const override;
    bool exist(ClCamDevice* pCamDev) override;
    void scan();

private:
    ClCamDevice* newSystemCamera(const ClCameraInfo& camera) const;
    void reannounce(const QList<ClCamDevice::stCameraInfo>& previous);
    void announce(ClCamDevice* pCamDev, const QList<ClCamDevice::stCameraInfo>& previous, bool* pAnnounced);
    void probeVendorCamera(QList<ClCamDevice::stCameraInfo>* pFresh, const QList<ClCamDevice::stCameraInfo>& previous,
                           bool* pAnnounced);
    void dropVanished(const QList<ClCamDevice::stCameraInfo>& previous, const QList<ClCamDevice::stCameraInfo>& fresh);

    ClCamFilter* m_pFilter = nullptr;
    QTimer* m_pPassTimer = nullptr;
    bool m_bInPass = false;
    quint64 m_ullPassSerial = 0;
    QList<ClCamDevice::stCameraInfo> m_lastPass;
    std::unique_ptr<AbsVendorCamProbe> m_pVendorProbe;
    std::shared_ptr<AbsCameraList> m_pCameraList;
    ProbeFactory m_probeFactory;
};

#endif // CLUSBCAMSCANNER_H
