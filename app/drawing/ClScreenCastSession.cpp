/*
 * Opens one monitor's ScreenCast session as a chain of portal steps, each started from the answer
 * to the one before. The interface's properties are read first, then CreateSession, SelectSources
 * and Start go through ask(), and OpenPipeWireRemote is a plain call. Any failure goes through
 * fail(), which records the error, closes whatever was made and emits opened(). Success emits
 * opened() from onRemote() and leaves the session open. Plain calls hang under m_plainCall and the
 * pending portal step is m_request, so close() can drop both before their answers arrive.
 */
#include "ClScreenCastSession.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QPoint>
#include <QSize>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kIface = "org.freedesktop.portal.ScreenCast";
// kMonitor is the monitor source type, kCursorEmbedded the embedded cursor mode and
// kPersistUntilRevoked the persist mode that keeps the permission until revoked.
// kFirstVersionWithTokens is the first interface version whose SelectSources takes persist_mode
// and restore_token.
constexpr uint kMonitor = 1;
constexpr uint kCursorEmbedded = 2;
constexpr uint kPersistUntilRevoked = 2;
constexpr uint kFirstVersionWithTokens = 4;

QString iface()
{
    return QLatin1String(kIface);
}

// A "(ii)" of a stream's properties; false when it is there with another signature.
bool readPair(const QVariantMap& props, const char* key, int& a, int& b, bool& present)
{
    const QVariant value = props.value(QLatin1String(key));
    present = value.isValid();
    if (!present)
        return true;
    if (!ClPortalRequest::hasSignature(value, "(ii)"))
        return false;
    const QDBusArgument arg = value.value<QDBusArgument>();
    arg.beginStructure();
    arg >> a >> b;
    arg.endStructure();
    return true;
}

} // namespace

ClScreenCastSession::ClScreenCastSession(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
}

ClScreenCastSession::~ClScreenCastSession()
{
    close();
}

void ClScreenCastSession::open(const QString& restoreToken, const QString& parentWindow, const Timeouts& timeouts)
{
    // Closing first means a second open() starts from nothing: a request, plain calls or session
    // from before are dropped and their answers never arrive. m_result stays eFAILED until
    // onRemote() succeeds.
    close();
    m_timeouts = timeouts;
    m_token = restoreToken;
    m_parentWindow = parentWindow;
    m_strError.clear();
    m_strRestoreToken.clear();
    m_version = 0;
    m_backEndFailed = false;
    m_result = ClPortalRequest::eFAILED;
    // Parent of every plain call's answer object, so dropPlainCalls() can silence them all at
    // once.
    m_plainCall = new QObject(this);
    ClPortalRequest::readProperties(
        m_bus, iface(), m_timeouts.callMs, m_plainCall,
        [this](const QVariantMap& properties, const QString& error) { onProperties(properties, error); });
}

void ClScreenCastSession::onProperties(const QVariantMap& properties, const QString& error)
{
    if (!error.isEmpty())
        return fail(ClPortalRequest::eFAILED,
                    QStringLiteral("no xdg-desktop-portal ScreenCast interface on the session bus (%1)").arg(error));
    const QVariant version = properties.value(QStringLiteral("version"));
    const QVariant sources = properties.value(QStringLiteral("AvailableSourceTypes"));
    const QVariant cursors = properties.value(QStringLiteral("AvailableCursorModes"));
    // A missing or zero version fails and keeps reachedPortal() false. A missing
    // AvailableSourceTypes is accepted, but one that is present without the monitor bit fails.
    if (!ClPortalRequest::hasSignature(version, "u") || version.toUInt() == 0)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("the ScreenCast interface gives no version"));
    if (sources.isValid() && (!ClPortalRequest::hasSignature(sources, "u") || !(sources.toUInt() & kMonitor)))
        return fail(ClPortalRequest::eFAILED, QStringLiteral("the ScreenCast interface offers no monitor"));
    m_version = version.toUInt();
    // Cursor modes that are absent or of another type count as none, so SelectSources then gets no
    // cursor_mode.
    m_cursorModes = ClPortalRequest::hasSignature(cursors, "u") ? cursors.toUInt() : 0;
    const QVariantMap options{{QStringLiteral("session_handle_token"), ClPortalRequest::newToken()}};
    ask(QStringLiteral("CreateSession"), {}, options, m_timeouts.callMs, &ClScreenCastSession::onCreated);
}

void ClScreenCastSession::ask(const QString& method, const QVariantList& args, const QVariantMap& options, int answerMs,
                              void (ClScreenCastSession::*next)(const QVariantMap&))
{
    dropRequest();
    m_request = new ClPortalRequest(m_bus, this);
    // Until CreateSession has given a session, withdrawing the request closes the request itself;
    // afterwards the session is withdrawn through Session.Close in close().
    m_request->setCloseOnWithdraw(m_strSession.isEmpty());
    connect(m_request, &ClPortalRequest::finished, this, [this, method, next] {
        // The reply is copied before dropRequest() clears m_request.
        const ClPortalRequest::Reply reply = m_request->reply();
        dropRequest();
        if (reply.result != ClPortalRequest::eOK) {
            // Only the portal ending the step or its call failing counts as the back end failing;
            // any other result that is not eOK does not.
            m_backEndFailed = reply.result == ClPortalRequest::eENDED || reply.callFailed;
            return fail(reply.result, method + QLatin1String(": ") + reply.error);
        }
        (this->*next)(reply.results);
    });
    m_request->start(iface(), method, args, options, m_timeouts.callMs, answerMs);
}

void ClScreenCastSession::onCreated(const QVariantMap& results)
{
    // The portal's documents call it a string; some send an object path.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (ClPortalRequest::hasSignature(handle, "s"))
        m_strSession = handle.toString();
    else if (ClPortalRequest::hasSignature(handle, "o"))
        m_strSession = handle.value<QDBusObjectPath>().path();
    // Besides any value isObjectPath() rejects, the root path "/" fails too. The session is
    // cleared before fail() so that close() sends it no Session.Close.
    if (!ClPortalRequest::isObjectPath(m_strSession) || m_strSession == QLatin1String("/")) {
        m_strSession.clear();
        return fail(ClPortalRequest::eFAILED, QStringLiteral("CreateSession gave no session"));
    }
    // Watched from here until onRemote(), so a Closed signal while a step waits ends the opening
    // through onClosed().
    m_watchingSession = m_bus.connect(QLatin1String(ClPortalRequest::kService), m_strSession,
                                      QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"), this,
                                      SLOT(onClosed()));
    QVariantMap select{{QStringLiteral("types"), kMonitor}, {QStringLiteral("multiple"), false}};
    if (m_cursorModes & kCursorEmbedded)
        select.insert(QStringLiteral("cursor_mode"), kCursorEmbedded);
    // Older interface versions get neither key, and the token is sent only when open() was given
    // one.
    if (m_version >= kFirstVersionWithTokens) {
        select.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
        if (!m_token.isEmpty())
            select.insert(QStringLiteral("restore_token"), m_token);
    }
    ask(QStringLiteral("SelectSources"), {QVariant::fromValue(QDBusObjectPath(m_strSession))}, select, m_timeouts.askMs,
        &ClScreenCastSession::onSourcesSelected);
}

void ClScreenCastSession::onSourcesSelected(const QVariantMap&)
{
    // Start has no answer bound (-1), so the user may take as long as they need over the picker.
    ask(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(m_strSession)), m_parentWindow}, {}, -1,
        &ClScreenCastSession::onStarted);
}

// Every structure is read so that the array is consumed to its end, but only the first stream
// gives the node and the area. An empty array leaves m_uNode at 0 (close() reset it), and
// onStarted() treats that as no stream. Example: position (1920,0) with size (1280,1024) gives the
// area 1280x1024 at (1920,0). A position without a size gives a 0x0 area at that point, and no
// position gives a null area whatever the size.
bool ClScreenCastSession::readStream(const QVariant& streams)
{
    if (!ClPortalRequest::hasSignature(streams, "a(ua{sv})"))
        return false;
    const QDBusArgument arg = streams.value<QDBusArgument>();
    arg.beginArray();
    bool first = true;
    bool ok = true;
    while (!arg.atEnd()) {
        uint id = 0;
        QVariantMap props;
        arg.beginStructure();
        arg >> id >> props;
        arg.endStructure();
        if (!first)
            continue;
        first = false;
        m_uNode = id;
        QPoint at;
        QSize size;
        bool hasSize = false;
        ok = readPair(props, "position", at.rx(), at.ry(), m_hasPosition)
            && readPair(props, "size", size.rwidth(), size.rheight(), hasSize);
        m_streamArea = m_hasPosition ? QRect(at, hasSize ? size : QSize(0, 0)) : QRect();
    }
    arg.endArray();
    return ok;
}

void ClScreenCastSession::onStarted(const QVariantMap& results)
{
    if (!readStream(results.value(QStringLiteral("streams"))))
        return fail(ClPortalRequest::eFAILED, QStringLiteral("Start gave its streams in an unknown form"));
    if (m_uNode == 0)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("Start gave no stream"));
    const QVariant token = results.value(QStringLiteral("restore_token"));
    // An absent token is accepted and leaves restoreToken() empty; a token that is present but not
    // a string fails.
    if (token.isValid() && !ClPortalRequest::hasSignature(token, "s"))
        return fail(ClPortalRequest::eFAILED, QStringLiteral("Start gave a restore token that is no string"));
    m_strRestoreToken = token.toString();

    QDBusMessage remote =
        QDBusMessage::createMethodCall(QLatin1String(ClPortalRequest::kService), QLatin1String(ClPortalRequest::kPath),
                                       iface(), QStringLiteral("OpenPipeWireRemote"));
    remote << QVariant::fromValue(QDBusObjectPath(m_strSession)) << QVariantMap();
    ClPortalRequest::callAsync(m_bus, remote, m_timeouts.callMs, m_plainCall,
                               [this](const QDBusMessage& answer) { onRemote(answer); });
}

void ClScreenCastSession::onRemote(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("OpenPipeWireRemote: ") + answer.errorMessage());
    if (answer.signature() != QLatin1String("h"))
        return fail(ClPortalRequest::eFAILED,
                    QStringLiteral("OpenPipeWireRemote answered \"%1\"").arg(answer.signature()));
    const QDBusUnixFileDescriptor fd = answer.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    // The duplicate is close-on-exec and numbered 3 or above, and it is kept apart from fd's own
    // descriptor. takeRemote() hands it over; otherwise close() closes it.
    m_iRemote = fd.isValid() ? fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 3) : -1;
    if (m_iRemote < 0)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("OpenPipeWireRemote gave no descriptor"));
    // On success the session itself stays open (m_strSession is kept); only the plain calls and
    // the Closed watch are dropped.
    dropPlainCalls();
    stopWatchingSession();
    m_result = ClPortalRequest::eOK;
    emit opened();
}

int ClScreenCastSession::takeRemote()
{
    const int fd = m_iRemote;
    m_iRemote = -1;
    return fd;
}

void ClScreenCastSession::fail(ClPortalRequest::eResult result, const QString& what)
{
    m_strError = what;
    close();
    // m_result is set after close(), since close() withdraws whatever still waits; no other
    // opened() follows this one.
    m_result = result;
    emit opened();
}

void ClScreenCastSession::onClosed()
{
    // A Closed signal arriving after the watch was dropped, after success or close(), is ignored.
    if (!m_watchingSession)
        return;
    // Closed by the portal: nothing to close any more.
    stopWatchingSession();
    // Cleared so that close() sends no Session.Close to a session the portal has already closed.
    m_strSession.clear();
    m_backEndFailed = true;
    fail(ClPortalRequest::eENDED, QStringLiteral("the portal closed the session"));
}

void ClScreenCastSession::stopWatchingSession()
{
    if (m_watchingSession)
        m_bus.disconnect(QLatin1String(ClPortalRequest::kService), m_strSession,
                         QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"), this,
                         SLOT(onClosed()));
    m_watchingSession = false;
}

void ClScreenCastSession::dropRequest()
{
    if (!m_request)
        return;
    // Withdrawn when it still waits (its destructor closes it); never deleted inside its own signal.
    m_request->disconnect(this);
    m_request->deleteLater();
    m_request = nullptr;
}

void ClScreenCastSession::dropPlainCalls()
{
    if (!m_plainCall)
        return;
    // Their answers are no longer wanted; deleted later, since one of them may be answering now.
    for (QObject* call : m_plainCall->children())
        call->disconnect();
    m_plainCall->deleteLater();
    m_plainCall = nullptr;
}

void ClScreenCastSession::close()
{
    stopWatchingSession();
    dropRequest();
    dropPlainCalls();
    if (m_iRemote >= 0) {
        ::close(m_iRemote);
        m_iRemote = -1;
    }
    if (!m_strSession.isEmpty()) {
        // Sent without waiting for its reply.
        m_bus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(ClPortalRequest::kService), m_strSession,
                                                       QStringLiteral("org.freedesktop.portal.Session"),
                                                       QStringLiteral("Close")));
        m_strSession.clear();
    }
    // Reset so that stream data from an earlier session never outlives it.
    m_uNode = 0;
    m_streamArea = QRect();
    m_hasPosition = false;
}
