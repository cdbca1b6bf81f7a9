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
    // The same picture as one of a series (recording frames, the scroll tool): a grabber may serve these from a
    // running stream of the screen.
    virtual QPixmap grabFrame(QWindow* on, WId wid, int x, int y, int w, int h) { return grab(on, wid, x, y, w, h); }
    // True once grabFrame() can give no picture for the rest of the run (the user refused, or the desktop
    // offers no way to grab): a null frame is then no passing fault.
    virtual bool refused() const { return false; }
};

#endif // ABSSCREENGRABBER_H
