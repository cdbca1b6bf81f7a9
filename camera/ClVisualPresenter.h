#ifndef CLVISUALPRESENTER_H
#define CLVISUALPRESENTER_H

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>

class ClCamDevice;

// The current camera: relays its state changes and disconnection, keeps its active and lost flags and checks
// every 3000 ms that a connected current camera is still there.
class ClVisualPresenter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKeepAliveIntervalMs = 3000;

    static ClVisualPresenter* getInstance();

    // The current camera, or null.
    ClCamDevice* device() const { return m_pDevice.data(); }

    // Makes the camera current.
    void switchDevice(ClCamDevice* pDevice);

    bool isKeepAliveRunning() const { return m_keepAliveTimer.isActive(); }
    int keepAliveInterval() const { return m_keepAliveTimer.interval(); }

signals:
    void devChanged();
    void disconnected();

public slots:
    void keepAlive();
    // A sign that the current camera may be gone (its stream stopped, a request to it went unanswered): a
    // connected network camera is probed afresh now and found lost within the probe time-out when it does not
    // answer, instead of at a later keep-alive that would find the old connection still open.
    void checkCamera();
    void onDeviceChanged();
    void slotResolution(QString type, QSize size);
    void slotClose();

private:
    ClVisualPresenter();
    ~ClVisualPresenter() override;

    static ClVisualPresenter m_instance;

    // Guarded: a camera deleted at exit must not leave a dangling current camera.
    QPointer<ClCamDevice> m_pDevice;
    QTimer m_keepAliveTimer;
    QMutex m_lock;
};

#endif // CLVISUALPRESENTER_H
