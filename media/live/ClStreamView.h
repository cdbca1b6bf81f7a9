#ifndef CLSTREAMVIEW_H
#define CLSTREAMVIEW_H

#include "ClAvImage.h"
#include "ClUsbDriverForPM4.h"
#include "UsbStreamTypes.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSize>

class QThread;
class QTimer;

// The QML item that shows the current camera's live picture: a vendor-USB camera's decoded frames from the
// driver that bring-up created, or a network camera's RTSP stream. Paints the latest picture scaled to fit,
// centred; turns new pictures by 180 degrees or stops repainting on request. GUI thread only.
class ClStreamView : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool rotate READ rotate WRITE setRotate)
    Q_PROPERTY(bool freeze READ freeze WRITE setFreeze)
    Q_PROPERTY(bool cameraLost READ cameraLost NOTIFY cameraLostChanged)

public:
    static constexpr int kUsbFrameRate = 15;
    static constexpr int kUsbQuality = 80;
    static constexpr int kUsbStep = 6000;
    static constexpr double kUsbFramePeriod = 66.0;
    static constexpr int kRetryDelayMs = 1000;

    explicit ClStreamView(QQuickItem* parent = nullptr);
    ~ClStreamView() override;

    // Registers the QML type ClStreamView 1.0 in module "tavo.ClStreamView".
    static int registerQmlType();

    bool rotate() const { return m_bRotate; }
    void setRotate(bool on) { m_bRotate = on; }
    bool freeze() const { return m_bFreeze; }
    void setFreeze(bool on) { m_bFreeze = on; }
    // The network stream ended on its own, or its camera was found lost: the last picture stays, marked as coming
    // from a lost camera.
    bool cameraLost() const { return m_cameraLost; }

    void setup();
    void paint(QPainter* painter) override;

    // What the item holds (tests).
    QImage picture() const { return m_image; }
    // The network stream's decoder (a ClStreamDecoder of the decoder module), and the address it plays.
    QThread* decoder() const { return m_pDecoder; }
    QString stream() const;
    ClUsbDriverForPM4* driver() const { return m_pDriver.data(); }
    quint32 deviceKey() const { return m_ulDeviceKey; }
    double framePeriod() const { return m_dFramePeriod; }
    qint64 nextTimeStamp() const { return m_llNextStamp; }
    int pendingRetries() const { return m_retries.size(); }
    // The rectangle the picture is drawn into, for an item of this size.
    static QRect targetRect(const QSize& picture, const QSizeF& item);
    // The mark of a lost camera's picture: its box, for a picture drawn into this rectangle.
    static QRect lostMarkRect(const QRect& target);

signals:
    void sigRawStream(QImage clImg, int lType);
    void cameraLostChanged();

public slots:
    void slotStreamStart(QString strUrl);
    void slotStreamEnd();
    void slotImage(ClAvImage img);
    void slotError();
    void slotChangeResolution(QSize size);
    void startLive();
    void stopLive();
    void slotConvAvImage(QImage img, double pts);
    void slotGetStreamRaw(qint32 lProductId, qint32 lState, QImage clImg);
    void slotDriverError(qint32 err);
    void slotStreamError(qint32 err, eKINDSTREAM kind);
    void slotCameraChanged();

private:
    void connectDriver();
    void disconnectDriver();
    void cancelRetries();
    void setCameraLost(bool lost);
    void paintLostMark(QPainter* painter, const QRect& target);

    QThread* m_pDecoder = nullptr;
    QImage m_image;
    QPointer<ClUsbDriverForPM4> m_pDriver;
    quint32 m_ulDeviceKey = 0;
    double m_dFramePeriod = 0.0;
    int m_nStep = 0;
    qint64 m_llNextStamp = 0;
    bool m_bRotate = false;
    bool m_bFreeze = false;
    bool m_cameraLost = false;
    // One single-shot timer per reported stream failure; stopLive cancels them.
    QList<QTimer*> m_retries;
};

#endif // CLSTREAMVIEW_H
