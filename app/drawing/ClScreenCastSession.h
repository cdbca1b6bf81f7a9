#ifndef CLSCREENCASTSESSION_H
#define CLSCREENCASTSESSION_H

#include "ClPortalRequest.h"

#include <QDBusConnection>
#include <QString>

#include <cstdint>

// A ScreenCast session of xdg-desktop-portal for one monitor: created, sources chosen (with the restore token of
// an earlier permission when there is one), started, and the PipeWire remote opened. GUI thread.
class ClScreenCastSession
{
public:
    struct Timeouts
    {
        int callMs = 10000;  // portal steps without a question to the user
        int askMs = 120000;  // the step that may ask the user
    };

    explicit ClScreenCastSession(QDBusConnection bus);
    ~ClScreenCastSession();
    ClScreenCastSession(const ClScreenCastSession&) = delete;
    ClScreenCastSession& operator=(const ClScreenCastSession&) = delete;

    // Opens the session; the result and, for eOK, node() and takeRemote(). error() tells what failed.
    ClPortalRequest::eResult open(const QString& restoreToken, const Timeouts& timeouts);
    void close();

    uint32_t node() const { return m_uNode; }
    // The PipeWire remote's descriptor, handed over once; -1 when there is none.
    int takeRemote();
    // The token that restores this permission next time; empty when the portal gives none.
    QString restoreToken() const { return m_strRestoreToken; }
    QString error() const { return m_strError; }

private:
    ClPortalRequest::eResult fail(ClPortalRequest::eResult result, const QString& what);

    QDBusConnection m_bus;
    QString m_strSession;
    uint32_t m_uNode = 0;
    int m_iRemote = -1;
    QString m_strRestoreToken;
    QString m_strError;
};

#endif // CLSCREENCASTSESSION_H
