/*
 * Sets X11 properties on the viewer's windows, asks the server for a window's geometry and sends
 * client messages to the root window. Each call opens a short-lived XConnection to the display
 * named by DISPLAY and closes it on return. Every public call first checks that Qt runs on xcb and
 * that the connection opened, and otherwise does nothing. Each call ends with sync, so the server
 * has handled its requests before the caller goes on.
 */
#include "ClX11Window.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A connection of its own to the display the windows are on; each request is done when the call returns.
class XConnection
{
public:
    // xcb_connect writes the default screen's number into m_screen, which root() relies on.
    // xcb_connect hands back a connection object even when connecting fails, so callers test
    // isOpen.
    XConnection() : m_c(xcb_connect(nullptr, &m_screen)) {}
    ~XConnection() { xcb_disconnect(m_c); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isOpen() const { return xcb_connection_has_error(m_c) == 0; }
    xcb_connection_t* c() const { return m_c; }

    xcb_atom_t atom(const char* name) const
    {
        // With only_if_exists at 0 the server creates the atom if it is not yet named. The reply
        // is released with free, as xcb replies are, and a failed request yields XCB_ATOM_NONE.
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_window_t root() const
    {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        // Steps the roots iterator to the screen xcb_connect chose. If the setup lists fewer
        // screens, XCB_WINDOW_NONE is returned.
        for (int i = 0; i < m_screen && it.rem > 0; ++i)
            xcb_screen_next(&it);
        return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
    }

    void setProperty(QWindow* pWindow, const char* property, xcb_atom_t type, uint8_t format, uint32_t count,
                     const void* data) const
    {
        // winId() creates the native window if Qt has not made it yet. REPLACE mode overwrites any
        // earlier value of the property instead of appending to it.
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, xcb_window_t(pWindow->winId()), atom(property), type, format,
                            count, data);
    }

    // Waits until the server has done every request sent before.
    void sync() const { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    int m_screen = 0;
    xcb_connection_t* m_c;
};

} // namespace

bool ClX11Window::onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void ClX11Window::setText(QWindow* pWindow, const char* property, const QByteArray& value)
{
    if (!pWindow || !onX11())
        return;
    XConnection x;
    if (!x.isOpen())
        return;
    x.setProperty(pWindow, property, x.atom("UTF8_STRING"), 8, uint32_t(value.size()), value.constData());
    x.sync();
}

void ClX11Window::setFrameExtents(QWindow* pWindow, int left, int right, int top, int bottom)
{
    if (!pWindow || !onX11())
        return;
    XConnection x;
    if (!x.isOpen())
        return;
    // These are four 32-bit CARDINALs in the order left, right, top, bottom. For example, (0, 0,
    // 0, 60) marks the bottom 60 pixels as lying outside the window's frame.
    const uint32_t extents[] = {uint32_t(left), uint32_t(right), uint32_t(top), uint32_t(bottom)};
    x.setProperty(pWindow, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 32, 4, extents);
    x.sync();
}

void ClX11Window::requestGeometry(QWindow* pWindow, const QRect& geometry)
{
    if (!pWindow || !pWindow->isVisible() || !onX11())
        return;
    XConnection x;
    if (!x.isOpen())
        return;
    // The request goes to the server directly, bypassing QWindow, so it is sent even where Qt
    // already believes the window has this geometry.
    const uint32_t values[] = {uint32_t(geometry.x()), uint32_t(geometry.y()), uint32_t(geometry.width()),
                               uint32_t(geometry.height())};
    xcb_configure_window(x.c(), xcb_window_t(pWindow->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    x.sync();
}

void ClX11Window::broadcast(const char* begin, const char* more, const QByteArray& message)
{
    if (!onX11())
        return;
    XConnection x;
    if (!x.isOpen())
        return;
    const xcb_window_t root = x.root();
    const xcb_window_t from = xcb_generate_id(x.c());
    const uint32_t values[] = {1};
    // An input-only, override-redirect 1x1 window at (-100,-100). The window manager does not
    // manage it, and it serves only as the messages' sender window.
    xcb_create_window(x.c(), XCB_COPY_FROM_PARENT, from, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
    const xcb_atom_t first = x.atom(begin);
    const xcb_atom_t next = x.atom(more);
    QByteArray whole = message;
    whole.append('\0');
    // A 25-byte message plus its nul is 26 bytes. That gives one event of type begin carrying
    // bytes 0 to 19, then one of type more carrying bytes 20 to 25, padded with 14 zero bytes from
    // the memset.
    for (int at = 0; at < whole.size(); at += 20) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? first : next;
        std::memcpy(event.data.data8, whole.constData() + at, size_t(qMin(20, whole.size() - at)));
        // Propagate is 0 and the mask is PropertyChangeMask, so the event reaches clients that
        // select property changes on the root window.
        xcb_send_event(x.c(), 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    // The sender window is destroyed once every event is queued. sync then waits until the server
    // has processed them all.
    xcb_destroy_window(x.c(), from);
    x.sync();
}
