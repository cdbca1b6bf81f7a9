#ifndef CLSTARTUPID_H
#define CLSTARTUPID_H

#include <QByteArray>

class QWindow;

// The start-up id a desktop's launcher gives the program it starts (DESKTOP_STARTUP_ID): carried by the window the
// start is for (_NET_STARTUP_ID), so that the desktop brings that window to the front with the focus, and ended
// ("remove") once that window is shown. X11 only; elsewhere, and without an id, nothing is done. GUI thread only.
class ClStartupId
{
public:
    // Takes the id from the environment, which is left without it: call before the QApplication is made, or Qt
    // ends the start at the first window it shows (the splash).
    static void take();
    static QByteArray id();
    // Sets the id on the window, made on the X server if it is not yet, before the window is shown.
    static void carry(QWindow* pWindow);
    // Tells the desktop that the start is over; the id is used up.
    static void complete();
    // The start-up notification's "remove" message for an id, its value quoted where it has to be.
    static QByteArray removeMessage(const QByteArray& id);
};

#endif // CLSTARTUPID_H
