#ifndef CLSCREENGRABBER_H
#define CLSCREENGRABBER_H

#include "AbsScreenGrabber.h"

// Grabs through the window's screen (QScreen::grabWindow, X11): with id 0 the whole screen, every window included.
class ClScreenGrabber : public AbsScreenGrabber
{
public:
    QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) override;

    // Lets window changes made just before (a hide, a move) reach the display server and the compositor.
    static void settle();
};

#endif // CLSCREENGRABBER_H
