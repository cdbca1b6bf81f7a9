#ifndef CLPORTALSCREENGRABBER_H
#define CLPORTALSCREENGRABBER_H

#include "AbsScreenGrabber.h"
#include "ClPipeWireStream.h"
#include "ClPortalRequest.h"
#include "ClScreenCastSession.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

// Grabs on a Wayland session, where an X client cannot read the screen: single pictures through
// xdg-desktop-portal's Screenshot, series of pictures through its ScreenCast with PipeWire. The portal's dialogs
// name the viewer's window as their parent, so they stack in front of it; their answers come through the event
// loop. Only the user's "no" holds for the rest of the run; a time-out or a failure is tried again next time.
// xdg-desktop-portal keeps a "no" to its screenshot question in its permission store, for every application
// outside a sandbox alike, and then answers every later run at once without asking: a "no" the viewer's own Deny
// left (noted in the settings) is taken back at a run's first capture, so each run asks once; any other is left,
// and the teacher told. The screen cast's restore token is kept in the settings store, so a later run starts it
// without a question. GUI thread.
class ClPortalScreenGrabber : public QObject, public AbsScreenGrabber
{
    Q_OBJECT

public:
    using Timeouts = ClScreenCastSession::Timeouts;
    // The monitors of the desktop (their places on it) and the one the viewer is on.
    struct Screens
    {
        QList<QRect> all;
        QRect viewer;
    };
    using ScreenLayout = std::function<Screens(QWindow*)>;

    explicit ClPortalScreenGrabber(QDBusConnection bus = QDBusConnection::sessionBus(), Timeouts timeouts = Timeouts());
    ~ClPortalScreenGrabber() override;

    QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) override;
    QPixmap grabFrame(QWindow* on, WId wid, int x, int y, int w, int h) override;
    void grabLater(QWindow* on, WId wid, const QRect& part, PictureDone done) override;
    Ticket prepareFrames(QWindow* on, ReadyDone ready) override;
    void release(Ticket ticket) override;
    bool refused() const override;

    // Whether the viewer is the active application (QGuiApplication's state by default).
    void setActiveCheck(std::function<bool()> active) { m_active = std::move(active); }
    // Where the monitors are (the window's screen and its siblings by default).
    void setScreenLayout(ScreenLayout layout) { m_layout = std::move(layout); }
    static Screens screensOf(QWindow* on);

    // True on a Wayland desktop session (WAYLAND_DISPLAY set or XDG_SESSION_TYPE "wayland").
    static bool isWaylandSession();
    // The settings key of the screen cast's restore token.
    static const char* const kTokenKey;
    // A portal call's parent window: "x11:" and the window's id in hex on X11; empty elsewhere.
    static QString parentWindow(QWindow* on);
    // The part (in the viewer screen's coordinates) of a picture that shows the desktop area `shown`, for the
    // viewer's screen `screen` (both in desktop coordinates; a null one: the picture's own area).
    static QPixmap cut(const QImage& full, const QRect& shown, const QRect& screen, const QRect& part);

private:
    struct ShotWait
    {
        QPointer<QWindow> on;
        QRect part;
        PictureDone done;
    };
    struct FramesWait
    {
        Ticket ticket;
        ReadyDone ready;
    };
    enum eCast { eCAST_OFF, eCAST_OPENING, eCAST_FIRST_FRAME, eCAST_RUNNING };

    void askScreenshot(QWindow* on);
    void startScreenshot(QWindow* on, bool asked);
    void onScreenshot();
    void startScreenshotAsked(QWindow* on, const QStringList& stored);
    void onShotEnded(const QString& error);
    void refuseShots();
    QImage readHandedOver(const QVariantMap& results);
    void endShot(const QImage& full, eOutcome outcome);
    // done() once the viewer's windows have drawn what changed before (bounded), and a little later.
    void afterWindowsDrawn(std::function<void()> done);
    // The permission store's answers to Screenshot's question for an application outside a sandbox.
    void readStoredShotAnswer(std::function<void(const QStringList& stored)> done);
    void forgetStoredRefusal(std::function<void()> done);
    // done() once nothing of this request's question can cover the viewer: the shell's question off the screen
    // and the viewer the active application (at most until the deadline).
    void afterQuestionGone(const QString& handle, QDeadlineTimer deadline, std::function<void()> done,
                           bool told = false);

    void startCast(QWindow* on, bool retry = false);
    void onCastOpened();
    bool onViewerScreen(const ClScreenCastSession& session);
    void onStreamChange();
    void endStart(eOutcome outcome);
    void stopCast();
    QImage newestFrame() const;

    QDBusConnection m_bus;
    Timeouts m_timeouts;
    ScreenLayout m_layout;
    std::function<bool()> m_active;

    QPointer<ClPortalRequest> m_shot;
    QList<ShotWait> m_shotWaits;
    bool m_shotBusy = false;
    bool m_bShotDenied = false;
    bool m_shotStoreChecked = false;
    // The desktop was to ask its access question for the screenshot under way (nothing was stored).
    bool m_shotAsked = false;
    QDateTime m_shotBegan;

    QPointer<ClScreenCastSession> m_pSession;
    QPointer<QWindow> m_castOn;
    eCast m_cast = eCAST_OFF;
    ClPipeWireStream m_stream;
    QTimer m_firstFrame;
    QTimer m_idle;
    QList<FramesWait> m_framesWaits;
    QSet<Ticket> m_holds;
    Ticket m_lastTicket = 0;
    QRect m_castScreen;
    bool m_bCastDenied = false;
    bool m_castGranted = false;
    bool m_castRetried = false;
};

#endif // CLPORTALSCREENGRABBER_H
