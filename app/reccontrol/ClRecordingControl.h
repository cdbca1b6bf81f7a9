#ifndef CLRECORDINGCONTROL_H
#define CLRECORDINGCONTROL_H

#include "TvCmd.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class AbsRecordingScreen;

// The recording's start and stop as the dial and the menus ask for them. A start readies the screen first (the
// desktop may ask the user; meanwhile the recording is "starting": a stop ends it and withdraws the question, a
// second start is the same start, an answer for a start that has ended starts nothing; a start while the last
// recording is still ending waits for its end), then sends the recorder its start command; the recorder's words
// say when it started (once its file has its name: until then the start is still under way) and ended. A stop
// sends the stop command; a wait for the end is a callback with a bound, never a loop of its own. GUI thread only.
class ClRecordingControl : public QObject
{
    Q_OBJECT
public:
    // screen: not owned; it outlives the control.
    explicit ClRecordingControl(AbsRecordingScreen* screen, QObject* parent = nullptr);

    // From the recorder's started word to its stopped word.
    bool isRecording() const { return m_recording; }
    // While the screen is readied for a start, the recorder has not yet said it started, or a start waits for the
    // last recording's end.
    bool isStarting() const { return m_starting || m_startSent || m_startAfterStop; }

    void start();
    // bDialOff: the dial's button was turned off by the teacher, so the end does not turn it back.
    void stop(bool bDialOff);
    // Stops what records or starts; done(true) once the recorder says its file is closed (at once when nothing
    // records), done(false) when it has not said so within msWait. No start is taken while such a wait lasts.
    void stopThen(int msWait, std::function<void(bool)> done);

signals:
    // To the recorder: its start and stop commands.
    void sigSendCmd(TV_CMD cmd);
    void sigStarted();
    // bDialOff: as stop() was told; the dial's button is to be turned back otherwise.
    void sigStopped(bool bDialOff);

public slots:
    // The recorder's words.
    void slotRecvCmd(TV_CMD cmd);

private:
    void send(const char* id);
    void sendStop();
    void onStarted();
    void onStopped();
    void endWaits(bool bClosed);
    void waitTimedOut();

    AbsRecordingScreen* m_pScreen;
    bool m_starting = false;
    // The start command is out, neither the started nor the stopped word has come.
    bool m_startSent = false;
    bool m_recording = false;
    // A stop sent while recording or while the start was out, its stopped word not yet come.
    bool m_stopping = false;
    bool m_startAfterStop = false;
    // Names the start that the screen's answer belongs to.
    int m_start = 0;
    bool m_dialOff = false;
    QTimer m_waitBound;
    int m_waitMs = 0;
    std::vector<std::function<void(bool)>> m_waits;
};

#endif // CLRECORDINGCONTROL_H
