#ifndef CLINPUTEVENTMAC_H
#define CLINPUTEVENTMAC_H

#include "ClInputEvent.h"

// The pointer event the input thread and the dispatcher make: a button mask and a press, move or release state.
class ClInputEventMac : public ClInputEvent
{
public:
    enum eMouseState {
        eSTATE_PRESS = 0,
        eSTATE_MOVE = 1,
        eSTATE_RELEASE = 2,
    };

    ClInputEventMac(QPoint clPos, unsigned short usButton, ClInputEventMac::eMouseState eState);

    bool isBtnPress(ClInputEvent::eButtonType eButton) override;
    bool isBtnRelease(ClInputEvent::eButtonType eButton) override;

    unsigned short m_usButton; // 1 button 1, 2 button 2, 4 button 3
    eMouseState m_eState;

private:
    bool hasButton(ClInputEvent::eButtonType eButton) const;
};

#endif // CLINPUTEVENTMAC_H
