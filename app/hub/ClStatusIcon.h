#ifndef CLSTATUSICON_H
#define CLSTATUSICON_H

#include <QObject>
#include <QTimer>
#include <QVariant>

class ClSatelliteWindows;
class QQuickView;

// The status icon's window: the capture's icon for a moment after a capture, the recording's icon blinking while a
// recording runs. Which icon it shows goes to its QML root through the hub. GUI thread only.
class ClStatusIcon : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRecIconMs = 1500;
    static constexpr int kCaptureIconMs = 1000;

    // windows: not owned; they outlive this.
    explicit ClStatusIcon(const ClSatelliteWindows* windows);

    void showCapture();
    void startRecording();
    void stopRecording();

signals:
    void sigStatusIcon(QVariant icon);

private:
    QQuickView* icon() const;
    void blink();

    const ClSatelliteWindows* m_pWindows;
    QTimer m_recBlink;
};

#endif // CLSTATUSICON_H
