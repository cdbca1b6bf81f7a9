#ifndef CLPORTALSCREENCAST_H
#define CLPORTALSCREENCAST_H

#include "AbsScreenGrabber.h"
#include "ClPipeWireStream.h"
#include "ClScreenCastSession.h"

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTimer>

#include <functional>

// A stream of pictures of the viewer's monitor through xdg-desktop-portal's ScreenCast and PipeWire: the session
// opened (the desktop's picker has no bound), the stream started and its first picture awaited within a bound.
// What was prepared holds the stream by its ticket. The restore token is kept in the settings store, so a later
// start needs no question; a stream nobody holds or took a picture of for a while is stopped when it can restart
// so. The user's "no" holds for the rest of the run; a back end that ended is tried once more. GUI thread.
class ClPortalScreenCast : public QObject
{
    Q_OBJECT

public:
    using Timeouts = ClScreenCastSession::Timeouts;
    using Ticket = AbsScreenGrabber::Ticket;
    // The monitors of the desktop (their places on it) and the one the viewer is on.
    struct Screens
    {
        QList<QRect> all;
        QRect viewer;
    };
    using ScreenLayout = std::function<Screens(QWindow*)>;

    // The settings key of the restore token.
    static constexpr const char* kTokenKey = "env/screencast_token";

    ClPortalScreenCast(QDBusConnection bus, Timeouts timeouts, ScreenLayout layout, QObject* parent = nullptr);
    ~ClPortalScreenCast() override;

    // As AbsScreenGrabber::prepareFrames() and release().
    Ticket prepare(QWindow* on, AbsScreenGrabber::ReadyDone ready);
    void release(Ticket ticket);
    // The newest picture while the stream runs, else a null one; and the viewer's monitor it shows.
    QImage newest() const;
    QRect screen() const { return m_screen; }
    // A picture was taken: the stream is in use.
    void keepRunning();
    // True while no stream runs (refused, ended, or never prepared).
    bool refused() const;
    void setScreenLayout(ScreenLayout layout) { m_layout = std::move(layout); }

private:
    enum eState {
        eOFF,
        eOPENING,       // the portal's session is opened (the user may be asked)
        eFIRST_PICTURE, // PipeWire's stream starts
        eRUNNING,
    };
    enum eAnswer { eUNASKED, eGRANTED, eREFUSED };

    void open(QWindow* on, bool retry);
    void onOpened();
    void onOpenFailed(const ClScreenCastSession& session);
    bool onViewerScreen(const ClScreenCastSession& session);
    void startStream(ClScreenCastSession& session);
    void onStreamChange();
    void onTimer();
    void answer(AbsScreenGrabber::eOutcome outcome);
    void stop();

    struct Wait
    {
        Ticket ticket;
        AbsScreenGrabber::ReadyDone ready;
    };

    QDBusConnection m_bus;
    Timeouts m_timeouts;
    ScreenLayout m_layout;

    eState m_state = eOFF;
    eAnswer m_answer = eUNASKED;
    QPointer<ClScreenCastSession> m_session;
    QPointer<QWindow> m_on;
    bool m_retried = false;
    ClPipeWireStream m_stream;
    QRect m_screen;
    // One timer: the bound of the first picture while it is awaited, the idle time while the stream runs.
    QTimer m_timer;
    QList<Wait> m_waits;
    QSet<Ticket> m_holds;
    Ticket m_lastTicket = 0;
};

#endif // CLPORTALSCREENCAST_H
