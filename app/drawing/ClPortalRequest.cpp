/*
 * Runs one xdg-desktop-portal request, whose outcome arrives later as a Response signal on a
 * Request object, not as the call's reply. start picks a token, listens at the path the portal
 * will use, sends the call and arms m_bound. onCallAnswered checks the returned handle, switches
 * to the answer's bound and moves the listener if the path differs. onResponse maps the response
 * code. finish is the single exit: it tears down the timer, watcher and listener and emits
 * finished once. callAsync and readProperties are static helpers for bounded one-shot calls.
 */
#include "ClPortalRequest.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QWindow>

const char* const ClPortalRequest::kService = "org.freedesktop.portal.Desktop";
const char* const ClPortalRequest::kPath = "/org/freedesktop/portal/desktop";

namespace {

const char* const kRequestIface = "org.freedesktop.portal.Request";

// Where the portal puts the Request object for our token (known before the call, so no Response is missed).
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    // The unique bus name loses its colon and its dots become underscores: ":1.42" with token
    // "pxg4321_1" gives .../request/1_42/pxg4321_1.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QString describe(const QDBusMessage& message)
{
    return message.errorName() + QLatin1String(": ") + message.errorMessage();
}

} // namespace

ClPortalRequest::ClPortalRequest(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        // Closing the request takes any dialog it opened off the screen.
        if (m_closeOnWithdraw)
            m_bus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(kService), m_path,
                                                           QLatin1String(kRequestIface), QStringLiteral("Close")));
        // The message names the stage reached and the running bound in whole seconds; for example,
        // 25000 ms while waiting for the answer gives "no answer from the portal within 25 s".
        finish(eNO_ANSWER,
               QStringLiteral("no %1 from the portal within %2 s")
                   .arg(m_callAnswered ? QStringLiteral("answer") : QStringLiteral("request handle"))
                   .arg(m_bound.interval() / 1000));
    });
}

ClPortalRequest::~ClPortalRequest()
{
    // A request still waiting is closed, so its dialog does not outlive this object.
    if (m_waiting && m_closeOnWithdraw && !m_path.isEmpty())
        m_bus.asyncCall(QDBusMessage::createMethodCall(QLatin1String(kService), m_path, QLatin1String(kRequestIface),
                                                       QStringLiteral("Close")));
    stopListening();
}

QString ClPortalRequest::newToken()
{
    static QAtomicInt l_counter;
    // The process id plus a counter starting at 1, so tokens differ within a run: the second token
    // in process 4321 is "pxg4321_2".
    return QStringLiteral("pxg%1_%2").arg(QCoreApplication::applicationPid()).arg(l_counter.fetchAndAddRelaxed(1) + 1);
}

QString ClPortalRequest::parentWindow(QWindow* on)
{
    // Only X11 gets a value, "x11:" and the window id in hex; on any other platform the empty
    // string means no parent.
    if (!on || QGuiApplication::platformName() != QLatin1String("xcb"))
        return QString();
    return QStringLiteral("x11:") + QString::number(on->winId(), 16);
}

bool ClPortalRequest::isObjectPath(const QString& path)
{
    // Accepts "/" or slash-separated non-empty segments of letters, digits and underscores; "/a/"
    // and "//a" fail.
    static const QRegularExpression l_path(QStringLiteral("^/([A-Za-z0-9_]+(/[A-Za-z0-9_]+)*)?$"));
    return l_path.match(path).hasMatch();
}

bool ClPortalRequest::hasSignature(const QVariant& value, const char* signature)
{
    // A container still in D-Bus form is judged by its current signature. Any other value is
    // judged by the D-Bus signature registered for its Qt type, and an unregistered type fails.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature() == QLatin1String(signature);
    const char* own = QDBusMetaType::typeToSignature(value.userType());
    return own && qstrcmp(own, signature) == 0;
}

void ClPortalRequest::callAsync(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs,
                                QObject* context, std::function<void(const QDBusMessage&)> done)
{
    // The watcher is a child of context, so if context is destroyed first the watcher goes with it
    // and done is never called.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), context);
    connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        // deleteLater keeps the watcher alive while done reads its reply.
        watcher->deleteLater();
        done(watcher->reply());
    });
}

void ClPortalRequest::readProperties(const QDBusConnection& bus, const QString& iface, int timeoutMs, QObject* context,
                                     std::function<void(const QVariantMap&, const QString&)> done)
{
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    getAll << iface;
    callAsync(bus, getAll, timeoutMs, context, [done = std::move(done)](const QDBusMessage& answer) {
        if (answer.type() != QDBusMessage::ReplyMessage)
            return done({}, describe(answer));
        if (answer.signature() != QLatin1String("a{sv}"))
            return done({}, QStringLiteral("properties came as \"%1\"").arg(answer.signature()));
        done(qdbus_cast<QVariantMap>(answer.arguments().constFirst()), QString());
    });
}

void ClPortalRequest::start(const QString& iface, const QString& method, const QVariantList& args, QVariantMap options,
                            int callMs, int answerMs)
{
    // Each start resets the reply and the waiting state, so one object can run several requests in
    // turn.
    m_reply = Reply();
    m_answerMs = answerMs;
    m_waiting = true;
    m_callAnswered = false;
    m_heldResponse = QDBusMessage();
    if (!m_bus.isConnected()) {
        // Still never inside start().
        QTimer::singleShot(0, this, [this] { finish(eFAILED, QStringLiteral("no session bus")); });
        return;
    }
    // Without a bound, only the portal's leaving the bus ends the wait.
    delete m_portalWatch;
    m_portalWatch = nullptr;
    if (answerMs < 0) {
        m_portalWatch =
            new QDBusServiceWatcher(QLatin1String(kService), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_portalWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString& oldOwner, const QString&) {
                    // Only a name that had an owner and lost it counts; the portal's first
                    // appearance has an empty old owner.
                    if (!oldOwner.isEmpty())
                        finish(eENDED, QStringLiteral("the portal left the session bus"));
                });
    }
    const QString token = newToken();
    // handle_token sets the last part of the request path, the part requestPath predicts.
    options.insert(QStringLiteral("handle_token"), token);
    listen(requestPath(m_bus, token));

    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), iface, method);
    QVariantList all = args;
    all << options;
    message.setArguments(all);
    // The bus waits a little longer than the bound: a handle that never comes is no answer, not a failed call.
    callAsync(m_bus, message, callMs + 1000, this, [this](const QDBusMessage& answer) { onCallAnswered(answer); });
    // This first bound covers only the wait for the handle.
    m_bound.start(callMs);
}

void ClPortalRequest::onCallAnswered(const QDBusMessage& answer)
{
    // Replies that come after finish are ignored.
    if (!m_waiting)
        return;
    if (answer.type() != QDBusMessage::ReplyMessage) {
        m_reply.callFailed = true;
        return finish(eFAILED, describe(answer));
    }
    if (answer.signature() != QLatin1String("o"))
        return finish(eFAILED, QStringLiteral("the request handle came as \"%1\"").arg(answer.signature()));
    // The handle is there: from now on only the answer's own bound, if any.
    m_bound.stop();
    // With a negative answerMs no timer runs, and only the portal watcher set up in start can end
    // the wait.
    if (m_answerMs >= 0)
        m_bound.start(m_answerMs);
    // An older portal may put the request elsewhere.
    m_callAnswered = true;
    const QDBusMessage held = m_heldResponse;
    m_heldResponse = QDBusMessage();
    const QString actual = answer.arguments().constFirst().value<QDBusObjectPath>().path();
    // A response held for the predicted path is replayed only if the portal used that path. If the
    // path differs, the held response is dropped and listening moves to the new path.
    if (!actual.isEmpty() && actual != m_path)
        listen(actual);
    else if (held.type() == QDBusMessage::SignalMessage)
        onResponse(held);
}

void ClPortalRequest::listen(const QString& path)
{
    stopListening();
    m_path = path;
    // m_listening stays false when subscribing fails, so stopListening then makes no disconnect.
    m_listening = m_bus.connect(QLatin1String(kService), m_path, QLatin1String(kRequestIface),
                                QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
}

void ClPortalRequest::stopListening()
{
    if (m_listening)
        m_bus.disconnect(QLatin1String(kService), m_path, QLatin1String(kRequestIface), QStringLiteral("Response"),
                         this, SLOT(onResponse(QDBusMessage)));
    m_listening = false;
}

void ClPortalRequest::onResponse(const QDBusMessage& message)
{
    if (!m_waiting)
        return;
    // A Response that beats the call's reply is held until the handle has been checked; a later
    // one replaces it.
    if (!m_callAnswered) {
        m_heldResponse = message;
        return;
    }
    if (message.signature() != QLatin1String("ua{sv}"))
        return finish(eFAILED, QStringLiteral("the response came as \"%1\"").arg(message.signature()));
    // Results are kept for every code and cleared in finish unless the outcome is eOK.
    m_reply.results = qdbus_cast<QVariantMap>(message.arguments().at(1));
    switch (message.arguments().constFirst().toUInt()) {
    case eRESPONSE_SUCCESS:
        return finish(eOK, QString());
    case eRESPONSE_CANCELLED:
        return finish(eREFUSED, QStringLiteral("the user refused"));
    case eRESPONSE_ENDED:
    default:
        // Any code other than success or cancel counts as ended.
        return finish(eENDED, QStringLiteral("the portal ended the request"));
    }
}

void ClPortalRequest::finish(eResult result, const QString& error)
{
    // The m_waiting guard makes finish run once per start, so a late timeout, signal or reply does
    // nothing.
    if (!m_waiting)
        return;
    m_waiting = false;
    m_bound.stop();
    if (m_portalWatch) {
        m_portalWatch->disconnect(this);
        // deleteLater is used because finish may run inside the watcher's own signal.
        m_portalWatch->deleteLater();
        m_portalWatch = nullptr;
    }
    stopListening();
    m_reply.result = result;
    m_reply.error = error;
    if (result != eOK)
        m_reply.results.clear();
    emit finished();
}
