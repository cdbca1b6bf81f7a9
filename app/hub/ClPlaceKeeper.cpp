/*
 * Each placed window gets one keeper as its direct child, which filters that window's events.
 * Showing resets the attempt count, and the first exposure starts the watch. Within the watch,
 * putBack undoes moves up to kMaxAttempts times. A move while a press or touch is held ends the
 * keeping until the next place.
 */
#include "ClPlaceKeeper.h"

#include <QEvent>
#include <QWindow>

// Parented to the window, so findChild finds it and it is deleted with the window.
ClPlaceKeeper::ClPlaceKeeper(QWindow* pWindow) : QObject(pWindow), m_window(pWindow)
{
    pWindow->installEventFilter(this);
}

void ClPlaceKeeper::place(QWindow* pWindow, const QPoint& pos)
{
    if (!pWindow)
        return;
    auto* pKeeper = pWindow->findChild<ClPlaceKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pKeeper)
        pKeeper = new ClPlaceKeeper(pWindow);
    pKeeper->m_pos = pos;
    pKeeper->m_kept = true;
    // The keeper is reused, so a new place restarts the attempt count.
    pKeeper->m_attempts = 0;
    pWindow->setPosition(pos);
}

QPoint ClPlaceKeeper::placeOf(const QWindow* pWindow)
{
    const auto* pKeeper = pWindow->findChild<ClPlaceKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    return pKeeper && pKeeper->m_kept ? pKeeper->m_pos : pWindow->position();
}

bool ClPlaceKeeper::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_window)
        return false;
    switch (pEvent->type()) {
    case QEvent::Show:
        m_shown.invalidate();
        m_attempts = 0;
        break;
    case QEvent::Hide:
        m_shown.invalidate();
        m_held = false;
        break;
    case QEvent::Expose:
        if (m_window->isExposed() && !m_shown.isValid())
            m_shown.start();
        putBack();
        break;
    case QEvent::Move:
        if (m_held)
            m_kept = false;
        else
            putBack();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        m_held = true;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_held = false;
        break;
    default:
        break;
    }
    return false;
}

void ClPlaceKeeper::putBack()
{
    // Exposed at 0 ms and moved at 6000 ms: that is past kWatchMs, so the window is left where it
    // went.
    if (!m_kept || !m_shown.isValid() || m_shown.elapsed() > kWatchMs || m_attempts >= kMaxAttempts)
        return;
    // Already in place, as after the Move that its own setPosition causes, so no attempt is
    // counted.
    if (m_window->position() == m_pos)
        return;
    ++m_attempts;
    m_window->setPosition(m_pos);
}
