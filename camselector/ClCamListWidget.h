#ifndef CLCAMLISTWIDGET_H
#define CLCAMLISTWIDGET_H

#include "AbsListWidget.h"
#include "ClCamDevice.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

// The list of the camera-switching window: one row per camera of the registry with its state, kind, link, name
// and address. A press on a row connects that camera, or disconnects the connected current camera. The last
// connected network camera is remembered under "env/connect_cam" and connected again when it shows up.
class ClCamListWidget : public AbsListWidget
{
    Q_OBJECT

public:
    enum eCOLUMN { eCOL_CAMERA = 0, eCOL_STATE, eCOL_TYPE, eCOL_LINK, eCOL_NAME, eCOL_ADDRESS, eCOL_COUNT };

    static constexpr int kLoadDelayMs = 1000;
    static constexpr qint64 kNetworkExpiryMs = 15000;

    explicit ClCamListWidget(QWidget* parent = nullptr);

    // Set by the window: while inactive the list shows no camera and connects none by itself.
    void setActive(bool bActive) { m_bActive = bActive; }
    bool isActive() const { return m_bActive; }

    void insertDev(ClCamDevice* pCamDev);
    void saveConnectWifiCam();
    void loadConnectWifiCam();

    QTreeWidget* tree() const { return m_pTree; }
    QPushButton* closeButton() const { return m_pCloseButton; }
    // The camera a row stands for; null for the empty-list row or a camera that is gone.
    static ClCamDevice* cameraOf(const QTreeWidgetItem* pItem);
    // The network camera to connect again by itself (empty: none).
    static QString rememberedLabel();

    // Tests: the delay before the remembered camera is loaded (lists made from now on) and the clock that ages
    // network cameras.
    static void setLoadDelay(int nMs);
    static void setClock(std::function<QDateTime()> clock);

signals:
    void sigHide();
    void sigRecordCancel();

protected slots:
    void curNodeChanged(QTreeWidgetItem* pItem, int nColumn);
    void showEvent(QShowEvent* pEvent) override;
    void slotTimeoutLoad();

public slots:
    void displayCamList();
    void devStateChanged();
    void connectResult(ClCamDevice::eCONN_RESULT eResult);
    void slotError();
    void slotReqConnect(ClCamDevice* pCamDev);
    void slotWiFiQuality(QString strDeviceId, qint32 nLevel);
    void slotClose();
    void slotReconnect();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void buildTree(int nWidth);
    void addEmptyRow();
    void fillRow(QTreeWidgetItem* pItem, const ClCamDevice::stCameraInfo& info);
    void showLoader(QTreeWidgetItem* pItem);
    void handOver(ClCamDevice* pCamDev);
    void release(ClCamDevice* pCamDev);
    void attach(ClCamDevice* pCamDev);
    static void forgetRemembered();
    static bool isLostCurrent(const ClCamDevice* pCamDev);

    QLabel* m_pTitle = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QMap<QString, int> m_signalLevels;
    bool m_bActive = true;
};

#endif // CLCAMLISTWIDGET_H
