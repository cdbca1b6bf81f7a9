#ifndef ABSSCREENGRABBER_H
#define ABSSCREENGRABBER_H

#include <QPixmap>
#include <QRect>
#include <QWindow>

#include <functional>

// The one way the viewer takes pictures of the screen: a window id (0 for the whole screen) and the part of it.
// Where the desktop must ask the user first, the answer comes later through a callback; nothing waits for it.
class AbsScreenGrabber
{
public:
    // How a way to the screen ended.
    enum eOutcome {
        eGRABBED,      // a picture, or frames are ready
        eREFUSED,      // the user said no; holds for the rest of the run
        eREFUSED_KEPT, // the desktop keeps a "no" this application did not give; holds until the user removes it
        eNO_ANSWER,    // the desktop did not answer in time; asked again next time
        eOTHER_SCREEN, // the user shared a screen the viewer is not on; asked again next time
        eNOT_SHARED,   // the desktop ended the request (a share: tried twice); tried again next time
        eFAILED,       // anything else (no way to grab, a malformed answer, no frames); tried again next time
    };
    using PictureDone = std::function<void(const QPixmap& picture, eOutcome outcome)>;
    using ReadyDone = std::function<void(eOutcome outcome)>;
    using Ticket = quint64;

    virtual ~AbsScreenGrabber() = default;
    // The picture of (x, y, w, h) of window wid on the screen of the given window; a null picture when nothing
    // can be grabbed now. Never asks the user.
    virtual QPixmap grab(QWindow* on, WId wid, int x, int y, int w, int h) = 0;
    // The same picture as one of a series (recording frames, the scroll tool), once prepareFrames() said ready.
    virtual QPixmap grabFrame(QWindow* on, WId wid, int x, int y, int w, int h) { return grab(on, wid, x, y, w, h); }
    // The picture of part, handed to done once: at once where nothing must be asked, after the desktop's
    // answer where the user is asked. done is never called after the grabber is gone.
    virtual void grabLater(QWindow* on, WId wid, const QRect& part, PictureDone done)
    {
        const QPixmap picture = grab(on, wid, part.x(), part.y(), part.width(), part.height());
        done(picture, picture.isNull() ? eFAILED : eGRABBED);
    }
    // Makes grabFrame() give pictures and keeps it so until release(ticket); ready(outcome) once, as above.
    virtual Ticket prepareFrames(QWindow* on, ReadyDone ready)
    {
        Q_UNUSED(on)
        ready(eGRABBED);
        return 0;
    }
    // Ends what prepareFrames() began: a wait still pending is dropped (ready is not called), and a question
    // nobody waits for any more is withdrawn.
    virtual void release(Ticket ticket) { Q_UNUSED(ticket) }
    // True while grabFrame() can give no picture until the screen is prepared again (the user refused, or the
    // stream of the screen has ended): a null frame is then no passing fault.
    virtual bool refused() const { return false; }
};

#endif // ABSSCREENGRABBER_H
