/*
 * Wraps a shortcut code in a QEvent of the application's shortcut type, keeping the code as a
 * plain int.
 */
#include "ClShortcutEvent.h"

ClShortcutEvent::ClShortcutEvent(ClShortcutEvent::eShortcut eCode)
    : QEvent(static_cast<QEvent::Type>(eTAVO_EVENT_SHORTCUT))
    , m_eShortcut(static_cast<int>(eCode))
{
}
