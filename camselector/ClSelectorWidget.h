#ifndef CLSELECTORWIDGET_H
#define CLSELECTORWIDGET_H

#include <QPoint>
#include <QWidget>

#include <functional>

class ClCamListWidget;
class QCloseEvent;
class QShowEvent;
class QTimer;

// The camera-switching window: a frameless, draggable dialog around the camera list. It redraws the list every
// 1000 ms while shown, runs the camera scanners while shown, and follows the live view starting and stopping.
class ClSelectorWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshIntervalMs = 1000;
    static constexpr int kHeight = 450;
    static constexpr int kSearchTimeoutMs = 10000;

    explicit ClSelectorWidget(QWidget* parent = nullptr);
    ~ClSelectorWidget() override;

    // One synchronous scan pass; the device key of the USB document camera found, 0 when none is connected.
    static int searchCam();

    ClCamListWidget* camList() const { return m_pCamList; }
    // How the window is shown: at once, unless the one who places it says otherwise (the viewer's window keeper
    // keeps it above the board, shown once the board is on the screen).
    void setShowing(std::function<void(QWidget*)> show) { m_show = std::move(show); }
    QTimer* refreshTimer() const { return m_pRefreshTimer; }

signals:
    void sigDisplayCamList();
    void sigChangeDocCam(qint32 nDeviceKey);
    void sigShow();
    void sigClose();
    void sigRecordCancel();

protected:
    // The slot hideEvent(QCloseEvent*) sits beside QWidget's hide handler, not over it.
    using QWidget::hideEvent;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

protected slots:
    void updateGUI();
    void hideEvent(QCloseEvent* pEvent);
    void showEvent(QShowEvent* pEvent) override;

public slots:
    void devStateChanged();
    void slotError();
    void slotClose();
    void slotConnect();
    void slotDisconnect();
    void slotReconnect();
    void slotActive();
    void slotStartLive();
    void slotStopLive();
    void slotTeardown();
    void slotSelector();

private:
    static void startScanIfIdle();
    static void stopScanIfScanning();
    void layOut();
    void showWindow();

    ClCamListWidget* m_pCamList = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    QPoint m_dragAnchor;
    std::function<void(QWidget*)> m_show;
};

#endif // CLSELECTORWIDGET_H
