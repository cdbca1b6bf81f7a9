/*
 * Steps through the answers to the mode-state questions with a small state machine. start resets
 * the modes to unknown and expects the colour answer. Each answer is stored into the modes field
 * that the current state names, and an stNext is returned that carries the next question and
 * whether the panel may show its values. Colour is followed by scene, which ends the chain.
 * Priority is followed by anti-flicker and then the extended noise state, a path entered only
 * through setState. A failed answer is still parsed but asks nothing further.
 */
#include "ClModeStateChain.h"

#include "JsonRpcResults.h"

namespace {

ClModeStateChain::stNext ask(const char* question)
{
    ClModeStateChain::stNext next;
    next.id = AbsCamSetting::ID_MODESTATE_GET;
    next.question = QString::fromLatin1(question);
    return next;
}

} // namespace

void ClModeStateChain::start(stCameraModes* modes)
{
    m_state = STATE_COLOR;
    modes->colour = modes->scene = modes->priority = modes->antiFlicker = -1;
    // Value -1 marks the noise as unknown until an extended-state answer arrives.
    modes->noise = stPictureControl{-1, 0, 0, 0};
}

ClModeStateChain::stNext ClModeStateChain::onAnswer(quint32 id, quint32 res, const QVariant& value,
                                                    stCameraModes* modes)
{
    // Any result other than RESULT_OK still has its text read, but it sends no follow-up question.
    const bool ok = res == AbsCamSetting::RESULT_OK;
    if (id == AbsCamSetting::ID_MODESTATE_GET)
        return onModeState(ok, value.toString(), modes);
    if (id == AbsCamSetting::ID_EXTSTATE_GET)
        return onExtendedState(ok, value, modes);
    // Other ids return the default: no question, not complete.
    return stNext();
}

ClModeStateChain::stNext ClModeStateChain::onModeState(bool ok, const QString& text, stCameraModes* modes)
{
    stNext next;
    switch (m_state) {
    case STATE_COLOR:
        modes->colour = JsonRpcResults::colourMode(text);
        if (ok)
            next = ask("scene");
        m_state = STATE_SCENE;
        break;
    case STATE_SCENE:
        modes->scene = JsonRpcResults::sceneMode(text);
        m_state = STATE_NONE;
        // The scene answer ends the chain whether or not it succeeded.
        next.complete = true;
        break;
    case STATE_PRIORITY:
        modes->priority = JsonRpcResults::priorityMode(text);
        if (ok)
            next = ask("antiflicker");
        m_state = STATE_ANTIFLICKER;
        break;
    case STATE_ANTIFLICKER:
        modes->antiFlicker = JsonRpcResults::antiFlicker(text);
        if (ok) {
            next.id = AbsCamSetting::ID_EXTSTATE_GET;
            next.question = QStringLiteral("noise");
        }
        // STATE_COLOR here is the state onExtendedState requires before it accepts the noise
        // answer.
        m_state = STATE_COLOR;
        break;
    case STATE_NONE:
        break;
    }
    return next;
}

// The noise answer is read only as the end of the chain that asked for it; either way the chain ends.
ClModeStateChain::stNext ClModeStateChain::onExtendedState(bool ok, const QVariant& value, stCameraModes* modes)
{
    if (m_state == STATE_COLOR && ok) {
        const JsonRpcResults::stExtState state = JsonRpcResults::extState(value);
        modes->noise = stPictureControl{state.position, state.maximum, state.minimum, state.automatic ? 1 : 0};
    }
    m_state = STATE_NONE;
    stNext next;
    next.complete = true;
    return next;
}
