/*
 * Asks the desktop about its screenshot question over D-Bus. It reads and deletes the permission
 * store's entry for the screenshot table, and it introspects GNOME Shell at a request's path to
 * see whether that request's dialog is still up. Each method builds one message, sends it through
 * ClPortalRequest::callAsync and turns the reply into a simple result for done.
 */
#include "ClPortalDesktop.h"

#include "ClPortalRequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDebug>
#include <QMap>

namespace {

const char* const kStoreService = "org.freedesktop.impl.portal.PermissionStore";
const char* const kStorePath = "/org/freedesktop/impl/portal/PermissionStore";
const char* const kShotTable = "screenshot";
const char* const kShotId = "screenshot";
const char* const kShell = "org.gnome.Shell";
// The interface a request object of the desktop's own has while its question is up.
const char* const kImplRequest = "org.freedesktop.impl.portal.Request";

// Lookup and DeletePermission both take the table and the id first; callers append any further
// argument.
QDBusMessage storeCall(const char* method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kStoreService), QLatin1String(kStorePath),
                                                       QLatin1String(kStoreService), QLatin1String(method));
    call << QLatin1String(kShotTable) << QLatin1String(kShotId);
    return call;
}

} // namespace

ClPortalDesktop::ClPortalDesktop(QDBusConnection bus, int callMs) : m_bus(std::move(bus)), m_callMs(callMs) {}

void ClPortalDesktop::readShotAnswer(QObject* context, std::function<void(const QStringList&)> done) const
{
    ClPortalRequest::callAsync(
        m_bus, storeCall("Lookup"), m_callMs, context, [done = std::move(done)](const QDBusMessage& answer) {
            // No store or no entry: nothing was kept.
            if (answer.type() != QDBusMessage::ReplyMessage || answer.signature() != QLatin1String("a{sas}v"))
                return done({});
            // The first argument maps application ids to their kept answers; the entry under the
            // empty id is the one for applications outside a sandbox.
            const auto apps = qdbus_cast<QMap<QString, QStringList>>(answer.arguments().constFirst());
            done(apps.value(QString()));
        });
}

void ClPortalDesktop::forgetShotAnswer(QObject* context, std::function<void()> done) const
{
    QDBusMessage forget = storeCall("DeletePermission");
    // The empty application id removes only the entry kept for applications outside a sandbox.
    forget << QString();
    ClPortalRequest::callAsync(m_bus, forget, m_callMs, context, [done = std::move(done)](const QDBusMessage& answer) {
        if (answer.type() != QDBusMessage::ReplyMessage)
            qWarning().noquote() << "Screen capture: the kept refusal cannot be taken back:" << answer.errorMessage();
        done();
    });
}

void ClPortalDesktop::lookForQuestion(const QString& handle, int lookMs, QObject* context,
                                      std::function<void(eQuestion)> done) const
{
    QDBusMessage look = QDBusMessage::createMethodCall(QLatin1String(kShell), handle,
                                                       QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                       QStringLiteral("Introspect"));
    // The bus is asked not to start the shell, so where it is not running the call fails and is
    // read as eNO_SHELL.
    look.setAutoStartService(false);
    ClPortalRequest::callAsync(m_bus, look, lookMs, context, [done = std::move(done)](const QDBusMessage& answer) {
        if (answer.type() == QDBusMessage::ReplyMessage) {
            // The introspection XML names the desktop's request interface only while its request
            // object is at that path.
            const bool up = answer.arguments().value(0).toString().contains(QLatin1String(kImplRequest));
            return done(up ? eQUESTION_SHOWN : eQUESTION_GONE);
        }
        // A shell too busy to answer in time is taken to show its question still.
        const bool busy = answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply");
        done(busy ? eQUESTION_SHOWN : eNO_SHELL);
    });
}
