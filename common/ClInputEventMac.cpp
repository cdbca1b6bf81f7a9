/*
 * Answers button queries for a pointer report by combining its button mask with its press, move or
 * release state.
 */
#include "ClInputEventMac.h"

ClInputEventMac::ClInputEventMac(QPoint clPos, unsigned short usButton, ClInputEventMac::eMouseState eState)
    : ClInputEvent(clPos)
    , m_usButton(usButton)
    , m_eState(eState)
{
}

bool ClInputEventMac::hasButton(ClInputEvent::eButtonType eButton) const
{
    switch (eButton) {
    case eBUTTON_1:
    case eBUTTON_2:
    case eBUTTON_3:
        // The enum value is the bit index, so eBUTTON_2 (1) tests 1u << 1 = 2; values outside the
        // three cases fall through to false.
        return (m_usButton & (1u << eButton)) != 0;
    }
    return false;
}

// A move report answers false here and in isBtnRelease, whatever buttons its mask holds.
bool ClInputEventMac::isBtnPress(ClInputEvent::eButtonType eButton)
{
    return m_eState == eSTATE_PRESS && hasButton(eButton);
}

bool ClInputEventMac::isBtnRelease(ClInputEvent::eButtonType eButton)
{
    return m_eState == eSTATE_RELEASE && hasButton(eButton);
}
