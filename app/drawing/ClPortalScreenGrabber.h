#ifndef CLPORTALSCREENGRABBER_H
#define CLPORTALSCREENGRABBER_H

#include "AbsScreenGrabber.h"
#include "ClPortalScreenCast.h"
#include "ClPortalScreenshot.h"

#include <QDBusConnection>

// Grabs on a Wayland session, where an X client cannot read the screen: single pictures through
// xdg-desktop-portal's Screenshot (ClPortalScreenshot), series of pictures through its ScreenCast with PipeWire
// (ClPortalScreenCast), whose running stream also serves single pictures without a question. The portal's dialogs
// name the viewer's window as their parent, so they stack in front of it; their answers come through the event
// loop. Only the user's "no" holds for the rest of the run; a time-out or a failure is tried again next time.
// GUI thread.
class ClPortalScreenGrabber : public AbsScreenGrabber
{
public:
    using Timeouts = ClScreenCastSession::Timeouts;
    using Screens = ClPortalScreenCast::Screens;
    using ScreenLayout = ClPortalScreenCast::ScreenLayout;

    explicit ClPortalScreenGrabber(QDBusConnection bus = QDBusConnection::sessionBus(), Timeouts timeouts = Timeouts());

    QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) override;
    QPixmap grabFrame(QWindow* on, WId wid, int x, int y, int w, int h) override;
    void grabLater(QWindow* on, WId wid, const QRect& part, PictureDone done) override;
    Ticket prepareFrames(QWindow* on, ReadyDone ready) override;
    void release(Ticket ticket) override;
    bool refused() const override;

    // Whether the viewer is the active application (QGuiApplication's state by default).
    void setActiveCheck(std::function<bool()> active);
    // Where the monitors are (the window's screen and its siblings by default).
    void setScreenLayout(ScreenLayout layout);
    static Screens screensOf(QWindow* on);

    // True on a Wayland desktop session (WAYLAND_DISPLAY set or XDG_SESSION_TYPE "wayland").
    static bool isWaylandSession();
    // The settings key of the screen cast's restore token.
    static constexpr const char* kTokenKey = ClPortalScreenCast::kTokenKey;
    // A portal call's parent window: "x11:" and the window's id in hex on X11; empty elsewhere.
    static QString parentWindow(QWindow* on);
    // The part (in the viewer screen's coordinates) of a picture that shows the desktop area `shown`, for the
    // viewer's screen `screen` (both in desktop coordinates; a null one: the picture's own area).
    static QPixmap cut(const QImage& full, const QRect& shown, const QRect& screen, const QRect& part);

private:
    ScreenLayout m_layout;
    ClPortalScreenCast m_cast;
    ClPortalScreenshot m_shot;
};

#endif // CLPORTALSCREENGRABBER_H
