/*
 * Sets up the base pointer event with the application's input event type and a position.
 */
#include "ClInputEvent.h"

ClInputEvent::ClInputEvent(QPoint clPos) : QEvent(static_cast<QEvent::Type>(eTAVO_EVENT_INPUT)), m_clPos(clPos) {}

ClInputEvent::~ClInputEvent() = default;
