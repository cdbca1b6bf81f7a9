#ifndef CLPORTALSCREENSHOT_H
#define CLPORTALSCREENSHOT_H

#include "AbsScreenGrabber.h"
#include "ClPortalDesktop.h"
#include "ClScreenCastSession.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

class ClPortalRequest;
class QQuickWindow;

// Pictures of the whole desktop through xdg-desktop-portal's Screenshot, one request at a time: a picture asked
// for while one is under way gets the same answer. The request is made once the viewer's windows have drawn what
// changed before (GNOME answers at once when it asks nothing) and the desktop's kept answer to its question is
// read: a "no" the viewer's own Deny left (noted in the settings) is taken back at a run's first picture, so each
// run asks once; any other kept "no" is left, and told. Only the user's "no" holds for the rest of the run. The
// word that a question went unanswered waits, within one deadline, until the question is gone: GNOME Shell's own
// question until the shell says so; elsewhere, where a question is a window that takes the focus, until the viewer
// is the active application. GUI thread.
class ClPortalScreenshot : public QObject
{
    Q_OBJECT

public:
    using Timeouts = ClScreenCastSession::Timeouts;
    // The desktop's picture (null unless eGRABBED) and how the request ended.
    using Done = std::function<void(const QImage& desktop, AbsScreenGrabber::eOutcome outcome)>;

    ClPortalScreenshot(QDBusConnection bus, Timeouts timeouts, QObject* parent = nullptr);
    ~ClPortalScreenshot() override;

    // done(picture, outcome) once, never inside take() unless refused; never after this object is gone. on: the
    // window the desktop's dialogs are put in front of.
    void take(QWindow* on, Done done);
    // Whether the viewer is the active application.
    void setActiveCheck(std::function<bool()> active) { m_active = std::move(active); }

private:
    enum eStep {
        eIDLE,
        eDRAWING,         // the viewer's windows draw what changed before (bounded)
        eSETTLING,        // the compositor shows what they drew
        eREADING_STORE,   // the kept answer to the desktop's question is read
        eFORGETTING,      // the viewer's own kept "no" is taken back
        eASKING,          // the portal's request runs
        eREADING_REFUSAL, // a request the portal ended is read against the kept answer
        eQUESTION_SHOWN,  // the word that nothing came waits for the question to go
    };

    void awaitWindowsDrawn();
    void onWindowDrawn(QQuickWindow* window);
    void settle();
    void onTimer();
    void readStore();
    void onStoreRead(const QStringList& stored);
    void ask(bool asked);
    void onAnswer();
    void onFailed(const QString& error);
    void onEnded(const QString& error);
    void onEndedStoreRead(const QStringList& stored, const QString& error);
    void awaitQuestionGone();
    void lookAtQuestion();
    void onQuestionSeen(ClPortalDesktop::eQuestion seen);
    QImage readHandedOver(const QVariantMap& results);
    void refuse();
    void finish(const QImage& desktop, AbsScreenGrabber::eOutcome outcome);

    QDBusConnection m_bus;
    Timeouts m_timeouts;
    ClPortalDesktop m_desktop;
    std::function<bool()> m_active;

    eStep m_step = eIDLE;
    QList<Done> m_waits;
    QPointer<QWindow> m_on;
    // One timer: the windows' drawing bound, the compositor's delay, the next look at the desktop's question.
    QTimer m_timer;
    // The receiver of the windows' frameSwapped for one wait, and the windows yet to draw.
    QPointer<QObject> m_drawnWatch;
    QSet<QQuickWindow*> m_undrawn;
    QPointer<ClPortalRequest> m_request;
    QDateTime m_began;
    // The desktop was to ask its access question for the request under way (nothing was kept).
    bool m_asked = false;
    QString m_handle;
    QDeadlineTimer m_questionDeadline;
    bool m_questionTold = false;
    bool m_storeChecked = false;
    bool m_refused = false;
};

#endif // CLPORTALSCREENSHOT_H
