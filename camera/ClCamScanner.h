#ifndef CLCAMSCANNER_H
#define CLCAMSCANNER_H

#include "ClCamDevice.h"
#include "ClCamScannerFactory.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>

class AbsCamScanner;

// The registry of the cameras found: one camera object per id, in display order, fed by the scanners.
class ClCamScanner : public QObject
{
    Q_OBJECT

public:
    static constexpr int kScannerCount = 3;

    static ClCamScanner* getInstance();

    void initialize();
    bool isScanning(ClCamScannerFactory::eSCANNER_TYPE eType);
    bool exist(ClCamDevice* pCamDev);
    void addCamera(ClCamDevice* pCamDev);
    void removeCam(ClCamDevice::stCameraInfo record);
    void addDev(ClCamDevice* pCamDev);
    void clear();

    AbsCamScanner* scanner(ClCamScannerFactory::eSCANNER_TYPE eType) const;

    // Frees the dropped cameras that are neither the current camera nor the connect instance any more.
    void releaseDropped();
    int droppedCount() const { return m_dropped.size(); }

    // The cameras in display order: USB document cameras (newest first), network cameras, webcams.
    QList<ClCamDevice*> m_camList;

signals:
    void sigCamListUpdated();
    void sigReqConnect(ClCamDevice* pCamDev);
    void sigWiFiQuality(QString clStrDeviceID, qint32 lSignalLevel);
    void sigCamListChanged();

public slots:
    void webcamScanned(ClCamDevice* pCamDev);
    void docCamScanned(ClCamDevice* pCamDev);
    void doScan();
    void slotReqConnect(ClCamDevice* pCamDev);
    void startScan();
    void stopScan();

private:
    // What an entry into the registry asks to be signalled once the lock is released.
    struct stEntered
    {
        bool bNew = false;
        bool bChanged = false;
        ClCamDevice* pHeld = nullptr;
    };

    ClCamScanner();
    ~ClCamScanner() override;

    stEntered enter(ClCamDevice* pCamDev);
    void place(ClCamDevice* pCamDev);
    void drop(ClCamDevice* pCamDev);
    bool matchesRecord(ClCamDevice* pCamDev, ClCamDevice::stCameraInfo* pRecord) const;

    static ClCamScanner m_instance;

    AbsCamScanner** m_ppScanners = nullptr;
    QMap<QString, ClCamDevice*> m_camMap;
    QMutex m_lock;
    bool m_bScanning = false;
    QList<QPointer<ClCamDevice>> m_dropped;
};

#endif // CLCAMSCANNER_H
