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
        eSHORTCUT_MAX = 255,
    };

    explicit ClShortcutEvent(ClShortcutEvent::eShortcut eCode);

    int m_eShortcut;
};

#endif // CLSHORTCUTEVENT_H
