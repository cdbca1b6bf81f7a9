#ifndef ABSRECORDINGSCREEN_H
#define ABSRECORDINGSCREEN_H

#include <functional>

// What a recording needs of the screen: readied before its start, let go at its end.
class AbsRecordingScreen
{
public:
    virtual ~AbsRecordingScreen() = default;
    // Readies the screen for a recording's frames: ready(true) once they can be had, ready(false) when they
    // cannot (the screen capture tells the teacher why). At once on X11; on a Wayland session after the desktop
    // has asked the user. endRecordingFrames() ends it, also while it waits (ready is then not called).
    virtual void prepareRecording(std::function<void(bool)> ready) = 0;
    virtual void endRecordingFrames() = 0;
};

#endif // ABSRECORDINGSCREEN_H
