#ifndef CLPORTALREQUEST_H
#define CLPORTALREQUEST_H

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// One call of an xdg-desktop-portal method that answers through a Request object: the call is made and the
// Response signal waited for, with a bound, in a local event loop (user input excluded). GUI thread.
class ClPortalRequest : public QObject
{
    Q_OBJECT

public:
    enum eResult { eOK, eREFUSED, eFAILED };

    struct Reply
    {
        eResult result = eFAILED;
        QVariantMap results;
        QString error; // what went wrong, for the log
    };

    static const char* const kService;
    static const char* const kPath;

    // Calls iface.method(args..., options) on the portal; options gets its handle token here.
    static Reply call(const QDBusConnection& bus, const QString& iface, const QString& method,
                      const QVariantList& args, QVariantMap options, int timeoutMs);
    // The portal interface's version property; 0 when the portal or the interface is missing.
    static uint version(const QDBusConnection& bus, const QString& iface);
    // A fresh token for handles (letters, digits and underscores).
    static QString newToken();

private slots:
    void onResponse(uint response, QVariantMap results);

private:
    bool m_bAnswered = false;
    uint m_uResponse = 2;
    QVariantMap m_results;
};

#endif // CLPORTALREQUEST_H
