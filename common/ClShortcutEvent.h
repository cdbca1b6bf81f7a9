#ifndef CLSHORTCUTEVENT_H
#define CLSHORTCUTEVENT_H

#include "ClInputEvent.h"

// A shortcut code (0 to 255) reported by the maker's shortcut device.
class ClShortcutEvent : public QEvent
{
public:
    // The code as the device sends it; receivers compare it with the numbers they know.
    enum eShortcut : int {
        eSHORTCUT_NONE = 0,
        // The two codes that switch to PC mode; the drawing window reports both as the first.
        eSHORTCUT_PC_MODE = 16,
        eSHORTCUT_PC_MODE_2 = 17,
        eSHORTCUT_MAX = 255,
    };

    static bool isPcMode(int nCode) { return nCode == eSHORTCUT_PC_MODE || nCode == eSHORTCUT_PC_MODE_2; }

    explicit ClShortcutEvent(ClShortcutEvent::eShortcut eCode);

    int m_eShortcut;
};

#endif // CLSHORTCUTEVENT_H
