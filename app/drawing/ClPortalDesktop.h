#ifndef CLPORTALDESKTOP_H
#define CLPORTALDESKTOP_H

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// What the desktop adds around the portal's screenshot question. xdg-desktop-portal keeps the answer to it in its
// permission store, for every application outside a sandbox alike (application ""), and then answers later
// requests without asking. GNOME Shell asks such an application in a dialog of its own, which may stay on the
// screen after the portal stopped waiting; while it is up, its request object is on the shell's connection at the
// request's path. Every call is bounded and answers once through the event loop, only while its context lives.
// GUI thread.
class ClPortalDesktop
{
public:
    ClPortalDesktop(QDBusConnection bus, int callMs);

    // The kept answers to the screenshot question ("yes", "no"); empty when nothing is kept or there is no store.
    void readShotAnswer(QObject* context, std::function<void(const QStringList& stored)> done) const;
    // Takes back the answer kept for applications outside a sandbox (another application's stays); done() follows
    // also when that fails, which is logged.
    void forgetShotAnswer(QObject* context, std::function<void()> done) const;
    // What one look at the shell's question of a request shows.
    enum eQuestion {
        eNO_SHELL,       // no GNOME Shell on the bus: a question is a window of its own there
        eQUESTION_GONE,  // the shell's question is off the screen
        eQUESTION_SHOWN, // on the screen, or the shell too busy to answer in time
    };
    // One look, within lookMs, at the shell's question of the request at handle.
    void lookForQuestion(const QString& handle, int lookMs, QObject* context,
                         std::function<void(eQuestion seen)> done) const;

private:
    QDBusConnection m_bus;
    int m_callMs;
};

#endif // CLPORTALDESKTOP_H
