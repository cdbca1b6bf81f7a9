#ifndef ABSSCREENGRABBER_H
#define ABSSCREENGRABBER_H

#include <QPixmap>
#include <QWindow>

// The one way the viewer takes pictures of the screen: a window id (0 for the whole screen) and the part of it.
class AbsScreenGrabber
{
public:
    virtual ~AbsScreenGrabber() = default;
    // The picture of (x, y, w, h) of window wid on the screen of the given window; a null picture when nothing
    // can be grabbed.
    virtual QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) = 0;
};

#endif // ABSSCREENGRABBER_H
