/*
 * Keeps the launcher's start-up id in one shared buffer: take fills it, carry sets it on a window,
 * and complete empties it and sends the remove message, so a second complete sends nothing.
 */
#include "ClStartupId.h"

#include "ClX11Window.h"

#include <utility>

namespace {

QByteArray& storedId()
{
    static QByteArray l_id;
    return l_id;
}

} // namespace

void ClStartupId::take()
{
    storedId() = qgetenv("DESKTOP_STARTUP_ID");
    qunsetenv("DESKTOP_STARTUP_ID");
}

QByteArray ClStartupId::id()
{
    return storedId();
}

void ClStartupId::carry(QWindow* pWindow)
{
    if (!storedId().isEmpty())
        ClX11Window::setText(pWindow, "_NET_STARTUP_ID", storedId());
}

QByteArray ClStartupId::removeMessage(const QByteArray& id)
{
    QByteArray value;
    for (char c : id) {
        if (c == ' ' || c == '"' || c == '\\')
            value += '\\';
        value += c;
    }
    return "remove: ID=" + value;
}

// The start-up notification protocol's messages go to the root window in pieces.
void ClStartupId::complete()
{
    const QByteArray id = std::exchange(storedId(), QByteArray());
    if (!id.isEmpty())
        ClX11Window::broadcast("_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO", removeMessage(id));
}
