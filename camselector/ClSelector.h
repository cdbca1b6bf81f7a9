#ifndef CLSELECTOR_H
#define CLSELECTOR_H

#include <QObject>

class ClSelectorWidget;
class QQuickView;

// The camera selector published to the drawing window's QML: it relays signals into the camera-switching window
// and out of it, and holds no logic of its own.
class ClSelector : public QObject
{
    Q_OBJECT

public:
    explicit ClSelector(QQuickView* parent);
    ~ClSelector() override;

    ClSelectorWidget* widget() const { return m_pWidget; }

signals:
    void sigSelector();
    void sigConnect();
    void sigDisconnect();
    void sigError();
    void sigStartLive();
    void sigStopLive();
    void sigTeardown();
    void sigChangeDocCam(qint32 nDeviceKey);
    void devChanged();
    void sigRecordCancel();
    void sigReconnect();
    void sigCamListChanged();

private:
    ClSelectorWidget* m_pWidget = nullptr;
};

#endif // CLSELECTOR_H
