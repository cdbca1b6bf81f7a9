/*
 * Puts requests to the network back end in order. send passes a request straight to the back end
 * when it is free and nothing waits, and otherwise appends it. The back end's idle signal then
 * drains the list from the front.
 */
#include "ClCgiRequestQueue.h"

#include "ClDocCgiSetting.h"

#include <algorithm>

ClCgiRequestQueue* ClCgiRequestQueue::getInstance()
{
    // Built on first call around the network back end's singleton; the constructor ties its idle
    // signal to draining the list, once.
    static ClCgiRequestQueue l_instance(ClDocCgiSetting::getInstance());
    return &l_instance;
}

ClCgiRequestQueue::ClCgiRequestQueue(ClDocCgiSetting* backEnd, QObject* parent) : QObject(parent), m_pBackEnd(backEnd)
{
    connect(m_pBackEnd, &ClDocCgiSetting::idle, this, &ClCgiRequestQueue::sendWaiting);
}

int ClCgiRequestQueue::send(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    if (m_pBackEnd->isDisconnect()) {
        m_waiting.clear();
        return -1;
    }
    // Checking the list first keeps the order: a new request never overtakes one already waiting,
    // even when the back end happens to be free.
    if (m_waiting.isEmpty() && !m_pBackEnd->isBusy())
        return m_pBackEnd->write(id, value);
    m_waiting.append(stRequest{id, value});
    // With the back end free, the oldest waiting request goes at once and this one follows in
    // turn.
    sendWaiting();
    return 0;
}

int ClCgiRequestQueue::sendLatest(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    // With three knob moves made while the back end is busy, only the last is left waiting.
    m_waiting.erase(
        std::remove_if(m_waiting.begin(), m_waiting.end(), [id](const stRequest& request) { return request.id == id; }),
        m_waiting.end());
    return send(id, value);
}

// A request the camera has no form for goes nowhere and leaves the back end free: the next goes at once.
void ClCgiRequestQueue::sendWaiting()
{
    if (m_pBackEnd->isDisconnect()) {
        m_waiting.clear();
        return;
    }
    while (!m_pBackEnd->isBusy() && !m_waiting.isEmpty()) {
        const stRequest request = m_waiting.takeFirst();
        m_pBackEnd->write(request.id, request.value);
    }
}
