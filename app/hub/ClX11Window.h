#ifndef CLX11WINDOW_H
#define CLX11WINDOW_H

#include <QByteArray>
#include <QRect>

class QWindow;

// Properties of the viewer's windows and messages to the desktop on the X server the windows are on, through a
// connection of its own: each request is done when the call returns. X11 only; elsewhere nothing is done. A
// window is made on the X server if it is not yet. GUI thread only.
class ClX11Window
{
public:
    static bool onX11();
    // A UTF-8 text property of the window (as _NET_STARTUP_ID).
    static void setText(QWindow* pWindow, const char* property, const QByteArray& value);
    // The part of the window that is no frame of it to the window manager (_GTK_FRAME_EXTENTS: left, right, top,
    // bottom), as for the shadows of a window that draws its own: what the window leaves out is kept out of the
    // work area's reckoning. Before the window is shown.
    static void setFrameExtents(QWindow* pWindow, int left, int right, int top, int bottom);
    // Asks for the window's place and size on the screen, also where the toolkit holds them for granted already
    // (the window manager may have changed them since without the toolkit having heard). A shown window only.
    static void requestGeometry(QWindow* pWindow, const QRect& geometry);
    // A message of any length to the root window, in client messages of 20 bytes from a window of the sender's
    // own: the first of type begin, the others of type more, the message's closing nul sent with it.
    static void broadcast(const char* begin, const char* more, const QByteArray& message);
};

#endif // CLX11WINDOW_H
