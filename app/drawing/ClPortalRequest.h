#ifndef CLPORTALREQUEST_H
#define CLPORTALREQUEST_H

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QWindow;

// One call of an xdg-desktop-portal method that answers through a Request object: the call is made and the
// Response signal listened for. Two bounds: one for the call's own reply (the request handle), and one, which may
// be none, for the answer after it. A request without a bound ends (eENDED) when the portal's name loses its owner
// (xdg-desktop-portal ended or started again): no answer could come then. finished() follows once, never inside
// start(); nothing waits on the calling thread. A request destroyed while it waits is closed, which takes its dialog
// off the screen, unless it belongs to a session that is closed instead. GUI thread.
class ClPortalRequest : public QObject
{
    Q_OBJECT

public:
    // The codes of a Response signal.
    enum eResponse : uint {
        eRESPONSE_SUCCESS = 0,
        eRESPONSE_CANCELLED = 1, // the user said no
        eRESPONSE_ENDED = 2,     // the interaction ended some other way (any other code is taken so too)
    };
    enum eResult {
        eOK,
        eREFUSED,   // the user said no (eRESPONSE_CANCELLED)
        eENDED,     // the portal ended the request (eRESPONSE_ENDED or another code)
        eNO_ANSWER, // no handle or no response within its bound
        eFAILED,    // the call failed, or a reply was malformed
    };

    struct Reply
    {
        eResult result = eFAILED;
        QVariantMap results;
        QString error;           // what went wrong, for the log
        bool callFailed = false; // the call itself had an error reply
    };

    static const char* const kService;
    static const char* const kPath;

    explicit ClPortalRequest(QDBusConnection bus, QObject* parent = nullptr);
    ~ClPortalRequest() override;

    // Calls iface.method(args..., options) on the portal; options gets its handle token here. callMs bounds the
    // call's reply, answerMs the answer after it (negative: no bound, for a question a person reads).
    void start(const QString& iface, const QString& method, const QVariantList& args, QVariantMap options, int callMs,
               int answerMs);
    // Whether a request withdrawn while it waits is closed (true by default); false where its session is closed.
    void setCloseOnWithdraw(bool close) { m_closeOnWithdraw = close; }
    const Reply& reply() const { return m_reply; }
    // The request's object path (its handle).
    QString path() const { return m_path; }

    // A fresh token for handles (letters, digits and underscores).
    static QString newToken();
    // A call's parent window: "x11:" and the window's id in hex on X11; empty elsewhere.
    static QString parentWindow(QWindow* on);
    // True for a well-formed D-Bus object path.
    static bool isObjectPath(const QString& path);
    // True when the variant holds a value of exactly this D-Bus signature.
    static bool hasSignature(const QVariant& value, const char* signature);

    // A plain method call on the portal object with a bound; done(reply) follows once, never inside the call,
    // and only while context lives. An error reply or the bound's expiry comes as an error message.
    static void callAsync(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs, QObject* context,
                          std::function<void(const QDBusMessage&)> done);
    // The properties of a portal interface (org.freedesktop.DBus.Properties.GetAll); done(properties, error):
    // error is empty on success.
    static void readProperties(const QDBusConnection& bus, const QString& iface, int timeoutMs, QObject* context,
                               std::function<void(const QVariantMap&, const QString&)> done);

signals:
    void finished();

private slots:
    void onResponse(const QDBusMessage& message);

private:
    void onCallAnswered(const QDBusMessage& answer);
    void listen(const QString& path);
    void stopListening();
    void finish(eResult result, const QString& error);

    QDBusConnection m_bus;
    QString m_path;
    QTimer m_bound;
    QDBusServiceWatcher* m_portalWatch = nullptr;
    int m_answerMs = -1;
    bool m_closeOnWithdraw = true;
    Reply m_reply;
    bool m_waiting = false;
    bool m_listening = false;
    // The answer's Response can be delivered before the call's own reply: it waits here until that is checked.
    bool m_callAnswered = false;
    QDBusMessage m_heldResponse;
};

#endif // CLPORTALREQUEST_H
