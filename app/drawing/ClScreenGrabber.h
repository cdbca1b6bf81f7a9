#ifndef CLSCREENGRABBER_H
#define CLSCREENGRABBER_H

#include "AbsScreenGrabber.h"

// Grabs through the window's screen (QScreen::grabWindow, X11): with id 0 the whole screen, every window included.
class ClScreenGrabber : public AbsScreenGrabber
{
public:
    QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) override;

    // Long enough for a compositor to redraw what a hidden window uncovered (a few frames at 60 Hz).
    static constexpr int kSettleMs = 80;
    // Lets window changes made just before (a hide, a move) reach the display server and the compositor.
    static void settle();
};

#endif // CLSCREENGRABBER_H
