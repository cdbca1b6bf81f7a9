#include "ClScreenCastSession.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kIface = "org.freedesktop.portal.ScreenCast";
constexpr uint kMonitor = 1;
constexpr uint kCursorEmbedded = 2;
constexpr uint kPersistUntilRevoked = 2;
constexpr uint kFirstVersionWithTokens = 4;

QString iface()
{
    return QLatin1String(kIface);
}

// The first stream's node of Start's "streams" (a(ua{sv})); 0 when there is none.
uint32_t firstNode(const QVariant& streams)
{
    if (!streams.canConvert<QDBusArgument>())
        return 0;
    const QDBusArgument arg = streams.value<QDBusArgument>();
    uint32_t node = 0;
    arg.beginArray();
    while (!arg.atEnd()) {
        uint id = 0;
        QVariantMap props;
        arg.beginStructure();
        arg >> id >> props;
        arg.endStructure();
        if (node == 0)
            node = id;
    }
    arg.endArray();
    return node;
}

} // namespace

ClScreenCastSession::ClScreenCastSession(QDBusConnection bus) : m_bus(std::move(bus)) {}

ClScreenCastSession::~ClScreenCastSession()
{
    close();
}

ClPortalRequest::eResult ClScreenCastSession::fail(ClPortalRequest::eResult result, const QString& what)
{
    m_strError = what;
    close();
    return result;
}

ClPortalRequest::eResult ClScreenCastSession::open(const QString& restoreToken, const Timeouts& timeouts)
{
    close();
    m_strError.clear();
    m_strRestoreToken.clear();
    const uint version = ClPortalRequest::version(m_bus, iface());
    if (version == 0)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("no xdg-desktop-portal ScreenCast interface on the session bus"));

    QVariantMap createOptions{{QStringLiteral("session_handle_token"), ClPortalRequest::newToken()}};
    ClPortalRequest::Reply r = ClPortalRequest::call(m_bus, iface(), QStringLiteral("CreateSession"), {},
                                                     createOptions, timeouts.callMs);
    if (r.result != ClPortalRequest::eOK)
        return fail(r.result, QStringLiteral("CreateSession: ") + r.error);
    m_strSession = r.results.value(QStringLiteral("session_handle")).toString();
    if (m_strSession.isEmpty())
        return fail(ClPortalRequest::eFAILED, QStringLiteral("CreateSession gave no session"));

    QVariantMap select{{QStringLiteral("types"), kMonitor}, {QStringLiteral("multiple"), false}};
    QDBusMessage cursorModes = QDBusMessage::createMethodCall(QLatin1String(ClPortalRequest::kService),
                                                              QLatin1String(ClPortalRequest::kPath),
                                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("Get"));
    cursorModes << iface() << QStringLiteral("AvailableCursorModes");
    const QDBusMessage modes = m_bus.call(cursorModes, QDBus::Block, timeouts.callMs);
    if (modes.type() == QDBusMessage::ReplyMessage && !modes.arguments().isEmpty()
        && (modes.arguments().constFirst().value<QDBusVariant>().variant().toUInt() & kCursorEmbedded))
        select.insert(QStringLiteral("cursor_mode"), kCursorEmbedded);
    if (version >= kFirstVersionWithTokens) {
        select.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
        if (!restoreToken.isEmpty())
            select.insert(QStringLiteral("restore_token"), restoreToken);
    }
    const QDBusObjectPath session(m_strSession);
    r = ClPortalRequest::call(m_bus, iface(), QStringLiteral("SelectSources"), {QVariant::fromValue(session)}, select,
                              timeouts.askMs);
    if (r.result != ClPortalRequest::eOK)
        return fail(r.result, QStringLiteral("SelectSources: ") + r.error);

    r = ClPortalRequest::call(m_bus, iface(), QStringLiteral("Start"), {QVariant::fromValue(session), QString()}, {},
                              timeouts.askMs);
    if (r.result != ClPortalRequest::eOK)
        return fail(r.result, QStringLiteral("Start: ") + r.error);
    m_uNode = firstNode(r.results.value(QStringLiteral("streams")));
    if (m_uNode == 0)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("Start gave no stream"));
    m_strRestoreToken = r.results.value(QStringLiteral("restore_token")).toString();

    QDBusMessage remote = QDBusMessage::createMethodCall(QLatin1String(ClPortalRequest::kService),
                                                         QLatin1String(ClPortalRequest::kPath), iface(),
                                                         QStringLiteral("OpenPipeWireRemote"));
    remote << QVariant::fromValue(session) << QVariantMap();
    const QDBusMessage answer = m_bus.call(remote, QDBus::Block, timeouts.callMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return fail(ClPortalRequest::eFAILED, QStringLiteral("OpenPipeWireRemote: ") + answer.errorMessage());
    const QDBusUnixFileDescriptor fd = answer.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    m_iRemote = fd.isValid() ? fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 3) : -1;
    if (m_iRemote < 0)
        return fail(ClPortalRequest::eFAILED, QStringLiteral("OpenPipeWireRemote gave no descriptor"));
    return ClPortalRequest::eOK;
}

int ClScreenCastSession::takeRemote()
{
    const int fd = m_iRemote;
    m_iRemote = -1;
    return fd;
}

void ClScreenCastSession::close()
{
    if (m_iRemote >= 0) {
        ::close(m_iRemote);
        m_iRemote = -1;
    }
    if (!m_strSession.isEmpty()) {
        m_bus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(ClPortalRequest::kService), m_strSession,
                                                       QStringLiteral("org.freedesktop.portal.Session"),
                                                       QStringLiteral("Close")));
        m_strSession.clear();
    }
    m_uNode = 0;
}
