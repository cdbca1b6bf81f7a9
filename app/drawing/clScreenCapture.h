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
// Where the desktop asks the user first (a Wayland session), captures are saved once it has answered; nothing
// waits for the answer. GUI thread only.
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
    // A recording's picture: the screen scaled to size (any aspect, fast); null when none can be had now.
    QImage recordingPicture(WId wid, const QSize& size);
    // True while recording frames cannot be grabbed until the screen is prepared again.
    bool screenRefused() const { return m_pGrabber && m_pGrabber->refused(); }
    // Readies the screen for a recording's frames: ready(true) once getScreenCapture() gives them, ready(false)
    // when it cannot (the teacher is told why). At once where nothing is asked. They stay ready until
    // endRecordingFrames(), which also drops a wait still open (ready is then not called) and withdraws its
    // question.
    void prepareRecording(std::function<void(bool)> ready);
    void endRecordingFrames();
    // The scroll picture of slotPcViewCapture(), taken once the screen is ready and the menus the caller hid
    // are off it; done(path) follows (empty when nothing was kept).
    void pcViewCaptureLater(std::function<void(QString)> done);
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
    // What the teacher is told when the screen could not be had: refused, not answered, or another screen shared.
    void sigScreenMessage(QVariant text);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QPixmap grabFrame(WId wid);
    QRect wholeScreen() const { return QRect(0, 0, m_clScreen.width(), m_clScreen.height()); }
    QString savePcView(const QPixmap& picture);
    // What was asked for: a capture (the Screenshot portal), or the screen shared for frames (ScreenCast).
    enum eAsked { eASKED_CAPTURE, eASKED_SHARE };
    void tell(AbsScreenGrabber::eOutcome outcome, eAsked asked);
    // Saves the picture under a free capture name in the record folder; the path, or empty when nothing was kept
    // (the hub is then told why).
    QString saveCapture(const QPixmap& picture);
    // Writes the picture as a new JPEG file and publishes it whole under the next free name for path, never over
    // a file that is there; the name it got, or empty when nothing was kept.
    static QString publishNew(const QPixmap& picture, const QString& path);
    // Writes the picture as a JPEG file in place of the one at path, whole or not at all.
    static bool replaceWhole(const QPixmap& picture, const QString& path);
    void reportNotSaved(TV_MSG::eSAVE_FAULT eFault, const QString& folder, const QString& why);

    QPointer<QQuickView> m_pView;
    std::unique_ptr<AbsScreenGrabber> m_pGrabber;
    Clock m_clock;
    QRect m_clScreen;
    int m_iTimerId = 0;
    WId m_pendingWid = 0;
    QRect m_clPendingArea;
    AbsScreenGrabber::Ticket m_recording = 0;
    bool m_recordingEnded = true;
};

#endif // CLSCREENCAPTURE_H
