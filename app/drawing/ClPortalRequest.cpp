#include "ClPortalRequest.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>
#include <QTimer>

const char* const ClPortalRequest::kService = "org.freedesktop.portal.Desktop";
const char* const ClPortalRequest::kPath = "/org/freedesktop/portal/desktop";

namespace {

const char* const kRequestIface = "org.freedesktop.portal.Request";

// Where the portal puts the Request object for our token (known before the call, so no Response is missed).
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

} // namespace

QString ClPortalRequest::newToken()
{
    static QAtomicInt counter;
    return QStringLiteral("pxg%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1) + 1);
}

uint ClPortalRequest::version(const QDBusConnection& bus, const QString& iface)
{
    QDBusMessage get = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << iface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
}

ClPortalRequest::Reply ClPortalRequest::call(const QDBusConnection& bus, const QString& iface,
                                             const QString& method, const QVariantList& args, QVariantMap options,
                                             int timeoutMs)
{
    Reply reply;
    if (!bus.isConnected()) {
        reply.error = QStringLiteral("no session bus");
        return reply;
    }
    const QString token = newToken();
    options.insert(QStringLiteral("handle_token"), token);
    QString path = requestPath(bus, token);

    ClPortalRequest request;
    QDBusConnection conn(bus);
    auto listen = [&](const QString& p) {
        return conn.connect(QLatin1String(kService), p, QLatin1String(kRequestIface), QStringLiteral("Response"),
                            &request, SLOT(onResponse(uint, QVariantMap)));
    };
    listen(path);

    QDBusMessage msg = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), iface, method);
    QVariantList all = args;
    all << options;
    msg.setArguments(all);

    QTimer bound;
    bound.setSingleShot(true);
    QDBusPendingCallWatcher watcher(conn.asyncCall(msg, timeoutMs));
    QString callError;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &request, [&] {
        const QDBusMessage answer = watcher.reply();
        if (answer.type() == QDBusMessage::ErrorMessage) {
            callError = answer.errorName() + QLatin1String(": ") + answer.errorMessage();
            return;
        }
        // An older portal may put the request elsewhere.
        const QString actual = answer.arguments().value(0).value<QDBusObjectPath>().path();
        if (!actual.isEmpty() && actual != path) {
            conn.disconnect(QLatin1String(kService), path, QLatin1String(kRequestIface), QStringLiteral("Response"),
                            &request, SLOT(onResponse(uint, QVariantMap)));
            path = actual;
            listen(path);
        }
    });
    // The timer's expiry wakes the wait as well.
    bound.start(timeoutMs);
    while (!request.m_bAnswered && callError.isEmpty() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    conn.disconnect(QLatin1String(kService), path, QLatin1String(kRequestIface), QStringLiteral("Response"), &request,
                    SLOT(onResponse(uint, QVariantMap)));

    if (!callError.isEmpty()) {
        reply.error = callError;
        return reply;
    }
    if (!request.m_bAnswered) {
        reply.error = QStringLiteral("no answer from the portal within %1 s").arg(timeoutMs / 1000);
        // Closing the request takes any dialog it opened off the screen.
        conn.asyncCall(QDBusMessage::createMethodCall(QLatin1String(kService), path, QLatin1String(kRequestIface),
                                                      QStringLiteral("Close")));
        return reply;
    }
    reply.results = request.m_results;
    switch (request.m_uResponse) {
    case 0:
        reply.result = eOK;
        break;
    case 1:
        reply.result = eREFUSED;
        reply.error = QStringLiteral("the user refused");
        break;
    default:
        reply.error = QStringLiteral("the portal ended the request");
        break;
    }
    return reply;
}

void ClPortalRequest::onResponse(uint response, QVariantMap results)
{
    m_bAnswered = true;
    m_uResponse = response;
    m_results = results;
}
