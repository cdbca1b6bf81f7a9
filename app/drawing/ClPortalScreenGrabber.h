#ifndef CLPORTALSCREENGRABBER_H
#define CLPORTALSCREENGRABBER_H

#include "AbsScreenGrabber.h"
#include "ClPipeWireStream.h"
#include "ClScreenCastSession.h"

#include <QDBusConnection>
#include <QTimer>

#include <memory>

// Grabs on a Wayland session, where an X client cannot read the screen: single pictures through
// xdg-desktop-portal's Screenshot, streams of pictures through its ScreenCast with PipeWire. The user is asked
// at most once per run for each; a refusal holds for the rest of the run. The screen cast's restore token is kept
// in the settings store, so a later run starts it without a question. GUI thread.
class ClPortalScreenGrabber : public AbsScreenGrabber
{
public:
    explicit ClPortalScreenGrabber(QDBusConnection bus = QDBusConnection::sessionBus(),
                                   ClScreenCastSession::Timeouts timeouts = ClScreenCastSession::Timeouts());
    ~ClPortalScreenGrabber() override;

    QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) override;
    QPixmap grabFrame(QWindow* on, WId wid, int x, int y, int w, int h) override;
    bool refused() const override { return m_bCastDenied; }

    // True on a Wayland desktop session (WAYLAND_DISPLAY set or XDG_SESSION_TYPE "wayland").
    static bool isWaylandSession();
    // The settings key of the screen cast's restore token.
    static const char* const kTokenKey;
    // The part (x, y, w, h) of a whole-screen picture, for a screen of the given size in window coordinates.
    static QPixmap cut(const QImage& full, const QSize& screen, int x, int y, int w, int h);

private:
    QImage screenshot();
    QImage castFrame();
    bool startCast();
    void stopCast();

    QDBusConnection m_bus;
    ClScreenCastSession::Timeouts m_timeouts;
    std::unique_ptr<ClScreenCastSession> m_pSession;
    ClPipeWireStream m_stream;
    QTimer m_idle;
    bool m_bBusy = false;
    bool m_bCastDenied = false;
    bool m_bCastAsked = false;
    bool m_bShotDenied = false;
};

#endif // CLPORTALSCREENGRABBER_H
