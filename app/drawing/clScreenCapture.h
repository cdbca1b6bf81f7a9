#ifndef CLSCREENCAPTURE_H
#define CLSCREENCAPTURE_H

#include "AbsScreenGrabber.h"
#include "TvCmd.h"

#include <QDateTime>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <functional>
#include <memory>

class QQuickView;

// Pictures of the screen the drawing window is on: whole-screen captures and area captures saved as JPEG in the
// record folder, in-memory grabs for recordings and thumbnails, and the desktop picture of the scroll tool.
// GUI thread only.
class clScreenCapture : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit clScreenCapture(QQuickView* view);
    ~clScreenCapture() override;

    // The grab seam (the screen by default) and the clock that names the files (local time by default).
    void setGrabber(std::unique_ptr<AbsScreenGrabber> grabber);
    void setClock(Clock clock);

    QPixmap getScreenCapture(WId wid);
    // True once the grabber can give no picture of the screen for the rest of the run.
    bool screenRefused() const { return m_pGrabber && m_pGrabber->refused(); }
    // The file the next capture at that time goes to in the folder: "yyyyMMddhhmmss.jpg", or with "_1", "_2" ...
    // before the suffix when that name is taken.
    static QString captureFileName(const QString& folder, const QDateTime& when);
    QRect screenRect() const { return m_clScreen; }

public slots:
    void capture(WId wid);
    void slotScreen(QVariant rect);
    void slotCaptreArea(QRect capArea, WId wid);
    QString slotPcViewCapture();

signals:
    void sigCaptureInsert(QVariant path);
    // To the hub: a capture not saved (CAPTURE_NOT_SAVED).
    void sigSendCmd(TV_CMD cmd);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QPixmap grab(WId wid);
    QPixmap grabFrame(WId wid);
    // Saves the picture under a free capture name in the record folder; the path, or empty when nothing was kept
    // (the hub is then told why).
    QString saveCapture(const QPixmap& picture);
    // Writes the picture as a JPEG file, whole or not at all.
    static bool keepSaved(const QPixmap& picture, const QString& path);
    void reportNotSaved(TV_MSG::eSAVE_FAULT eFault, const QString& folder, const QString& why);

    QPointer<QQuickView> m_pView;
    std::unique_ptr<AbsScreenGrabber> m_pGrabber;
    Clock m_clock;
    QRect m_clScreen;
    int m_iTimerId = 0;
    WId m_pendingWid = 0;
    QRect m_clPendingArea;
};

#endif // CLSCREENCAPTURE_H
