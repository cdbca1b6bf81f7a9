#include "ClPlaceKeeper.h"

#include <QEvent>
#include <QWindow>

ClPlaceKeeper::ClPlaceKeeper(QWindow* pWindow) : QObject(pWindow), m_pWindow(pWindow)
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
    pKeeper->m_bKept = true;
    pKeeper->m_nAttempts = 0;
    pWindow->setPosition(pos);
}

QPoint ClPlaceKeeper::placeOf(const QWindow* pWindow)
{
    const auto* pKeeper = pWindow->findChild<ClPlaceKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    return pKeeper && pKeeper->m_bKept ? pKeeper->m_pos : pWindow->position();
}

bool ClPlaceKeeper::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pWindow)
        return false;
    switch (pEvent->type()) {
    case QEvent::Show:
        m_shown.invalidate();
        m_nAttempts = 0;
        break;
    case QEvent::Hide:
        m_shown.invalidate();
        break;
    case QEvent::Expose:
        if (m_pWindow->isExposed() && !m_shown.isValid())
            m_shown.start();
        putBack();
        break;
    case QEvent::Move:
        putBack();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        m_bKept = false;
        break;
    default:
        break;
    }
    return false;
}

void ClPlaceKeeper::putBack()
{
    if (!m_bKept || !m_shown.isValid() || m_shown.elapsed() > kWatchMs || m_nAttempts >= kMaxAttempts)
        return;
    if (m_pWindow->position() == m_pos)
        return;
    ++m_nAttempts;
    m_pWindow->setPosition(m_pos);
}
