#ifndef CLSCREENCASTSESSION_H
#define CLSCREENCASTSESSION_H

#include "ClPortalRequest.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>

// A ScreenCast session of xdg-desktop-portal for one monitor: created, sources chosen (with the restore token of
// an earlier permission when there is one), started in front of the parent window, and the PipeWire remote
// opened. Every step answers through the event loop; opened() follows once. The portal closing the session while
// it opens (its Closed signal) ends the opening as the portal's end of a step. Every reply's signature is checked
// before it is read: a malformed one fails the session. GUI thread.
class ClScreenCastSession : public QObject
{
    Q_OBJECT

public:
    struct Timeouts
    {
        int callMs = 10000; // portal steps without a question to the user, and every request handle
        // The screenshot's access question (and a source choice, which GNOME makes without one). GNOME stops
        // waiting for the user after 25 s and then never answers: a little longer, so that a late "yes" still
        // counts. The screen-share picker has no bound: GNOME gives a person all the time they need.
        int askMs = 30000;
        // From the started stream to its first picture (the picker is answered by then): a fraction of a second
        // on a desktop at rest, seconds where every core is busy.
        int firstFrameMs = 20000;
        // The word that a screenshot question went unanswered waits at most this long for the question to go.
        int questionMs = 120000;
    };

    explicit ClScreenCastSession(QDBusConnection bus, QObject* parent = nullptr);
    ~ClScreenCastSession() override;

    // Opens the session; opened() follows, never inside open(). parentWindow: "x11:<id>" or empty.
    void open(const QString& restoreToken, const QString& parentWindow, const Timeouts& timeouts);
    // Closes the session; a step still waiting is withdrawn (its dialog goes) and opened() does not follow. Once
    // the portal has made the session, its Session.Close withdraws it: never Request.Close on a pending Start,
    // which ends GNOME's back end (xdg-desktop-portal-gnome 43).
    void close();
    // True once the portal answered at all (its ScreenCast properties were read).
    bool reachedPortal() const { return m_version != 0; }
    // True when a step's call failed or the portal ended it (not a refusal, no answer or a malformed reply).
    bool backEndFailed() const { return m_backEndFailed; }

    ClPortalRequest::eResult result() const { return m_result; }
    QString error() const { return m_strError; }
    uint32_t node() const { return m_uNode; }
    // The PipeWire remote's descriptor, handed over once; -1 when there is none.
    int takeRemote();
    // The token that restores this permission next time; empty when the portal gives none.
    QString restoreToken() const { return m_strRestoreToken; }
    // Where the shared monitor lies on the desktop (size empty when the portal gives none); null when the portal
    // does not say.
    QRect streamArea() const { return m_streamArea; }
    bool hasStreamPosition() const { return m_hasPosition; }

signals:
    void opened();

private slots:
    void onClosed();

private:
    void onProperties(const QVariantMap& properties, const QString& error);
    void ask(const QString& method, const QVariantList& args, const QVariantMap& options, int answerMs,
             void (ClScreenCastSession::*next)(const QVariantMap&));
    void onCreated(const QVariantMap& results);
    void onSourcesSelected(const QVariantMap& results);
    void onStarted(const QVariantMap& results);
    void onRemote(const QDBusMessage& answer);
    bool readStream(const QVariant& streams);
    void fail(ClPortalRequest::eResult result, const QString& what);
    void dropRequest();
    void dropPlainCalls();
    void stopWatchingSession();

    QDBusConnection m_bus;
    Timeouts m_timeouts;
    QString m_token;
    QString m_parentWindow;
    uint m_version = 0;
    uint m_cursorModes = 0;
    QPointer<ClPortalRequest> m_request;
    QPointer<QObject> m_plainCall;
    QString m_strSession;
    bool m_watchingSession = false;
    uint32_t m_uNode = 0;
    int m_iRemote = -1;
    QRect m_streamArea;
    bool m_hasPosition = false;
    QString m_strRestoreToken;
    QString m_strError;
    bool m_backEndFailed = false;
    ClPortalRequest::eResult m_result = ClPortalRequest::eFAILED;
};

#endif // CLSCREENCASTSESSION_H
