#ifndef CLMODESTATECHAIN_H
#define CLMODESTATECHAIN_H

#include "AbsCamSetting.h"

#include <QString>
#include <QVariant>

// A picture control read from the camera: value, range and automatic flag.
struct stPictureControl
{
    int value = 0;
    int maximum = 0;
    int minimum = 0;
    int automatic = 0;
};

// The modes of a camera as the camera-setting panel shows them: the place of each mode's state among its buttons
// (-1 unknown), and the noise reduction (value -1 unknown).
struct stCameraModes
{
    int colour = 0;
    int scene = 0;
    int priority = 0;
    int antiFlicker = 0;
    stPictureControl noise;
};

// The replies to the mode-state questions a UVC camera of the maker is asked when the panel opens: colour, then
// scene. A failed colour answer ends the chain before the scene. Priority, anti-flicker and noise answers are read
// too, though the chain never asks for them.
class ClModeStateChain
{
public:
    // Which mode-state answer is expected next.
    enum eSTATE_REQ { STATE_NONE = 0, STATE_COLOR = 1, STATE_SCENE = 2, STATE_PRIORITY = 3, STATE_ANTIFLICKER = 4 };

    // What an answer asks for next: a question to send (none when id is ID_MAX) and whether the panel may show its
    // values now.
    struct stNext
    {
        AbsCamSetting::eSETTING_ID id = AbsCamSetting::ID_MAX;
        QString question;
        bool complete = false;
    };

    // Every mode unknown, the colour's answer expected: the question to ask is "color" (ID_MODESTATE_GET).
    void start(stCameraModes* modes);
    // A mode-state (ID_MODESTATE_GET) or extended-state (ID_EXTSTATE_GET) answer, read into the modes as the
    // answer expected.
    stNext onAnswer(quint32 id, quint32 res, const QVariant& value, stCameraModes* modes);

    int state() const { return m_state; }
    void setState(eSTATE_REQ state) { m_state = state; }

private:
    stNext onModeState(bool ok, const QString& text, stCameraModes* modes);
    stNext onExtendedState(bool ok, const QVariant& value, stCameraModes* modes);

    eSTATE_REQ m_state = STATE_NONE;
};

#endif // CLMODESTATECHAIN_H
