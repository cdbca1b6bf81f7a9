/*
 * Receives events that the input thread posts through a queued signal and delivers them on this
 * object's thread to registered objects. A registration pairs an object with an event kind:
 * shortcut events go to every shortcut registrant, and input events go only to the first input
 * registrant whose widget is the active window. With mouse events switched on, the input thread is
 * deleted. The event filter on registered objects then turns window-system mouse presses, releases
 * and moves into ClInputEventMac events instead.
 */
#include "ClEventProc.h"

#include "ClInput.h"
#include "ClInputEventMac.h"

#include <QMouseEvent>
#include <QWidget>

ClEventProc* ClEventProc::getInstance()
{
    // A function-local static, made on the first call and destroyed at program exit.
    static ClEventProc clProc;
    return &clProc;
}

ClEventProc::ClEventProc(QObject* parent) : QObject(parent)
{
    // The queued connection carries the QEvent pointer across threads, which needs the type
    // registered.
    qRegisterMetaType<QEvent*>("QEvent*");
    // Mouse events start off, so the input thread is made at construction.
    makeInput();
}

ClEventProc::~ClEventProc()
{
    // The thread object belongs to the application; when it is still there, stop it with us.
    delete m_pclInput.data();
}

bool ClEventProc::initialize()
{
    return true;
}

void ClEventProc::makeInput()
{
    // Guards against a second input thread and a second connection.
    if (m_pclInput)
        return;
    m_pclInput = new ClInput();
    connect(m_pclInput, &ClInput::sigEvent, this, &ClEventProc::slotEventProc, Qt::QueuedConnection);
}

void ClEventProc::addObject(QObject* pObject, eTavoEventType eType)
{
    if (!pObject)
        return;
    // The filter is installed once per object, however many kinds it registers for;
    // dropFilterIfUnused removes it only when the last registration goes.
    if (!hasObject(pObject))
        pObject->installEventFilter(this);
    m_lstObject.append({pObject, eType});
}

bool ClEventProc::hasObject(QObject* pObject) const
{
    for (const stObjectData& data : m_lstObject) {
        if (data.pclObject == pObject)
            return true;
    }
    return false;
}

void ClEventProc::dropFilterIfUnused(QObject* pObject)
{
    if (pObject && !hasObject(pObject))
        pObject->removeEventFilter(this);
}

void ClEventProc::removeObject(QObject* pObject, eTavoEventType eType)
{
    for (int i = 0; i < m_lstObject.size(); ++i) {
        if (m_lstObject.at(i).pclObject == pObject && m_lstObject.at(i).eType == eType) {
            // Only the first matching pair is removed; duplicates added earlier stay registered.
            m_lstObject.removeAt(i);
            dropFilterIfUnused(pObject);
            return;
        }
    }
}

void ClEventProc::clearObject()
{
    while (!m_lstObject.isEmpty()) {
        QObject* pObject = m_lstObject.takeFirst().pclObject;
        dropFilterIfUnused(pObject);
    }
}

void ClEventProc::setUseMouseEvent(bool bUse)
{
    m_bUseMouseEvent = bUse;
    // Turning mouse events off restores the input thread; turning them on deletes it, so no thread
    // events arrive while the filter is in use.
    if (!bUse) {
        makeInput();
    } else if (m_pclInput) {
        delete m_pclInput.data();
        m_pclInput = nullptr;
    }
}

void ClEventProc::slotEventProc(QEvent* pEvent)
{
    if (!pEvent)
        return;
    ClInput::takeEvent();
    const int nType = pEvent->type();
    if (nType == eTAVO_EVENT_SHORTCUT) {
        // A copy: a receiver may change the registrations while it handles the event.
        const QList<stObjectData> lstObject = m_lstObject;
        for (const stObjectData& data : lstObject) {
            if (data.eType == eTAVO_EVENT_SHORTCUT && data.pclObject)
                data.pclObject->event(pEvent);
        }
    } else if (nType == eTAVO_EVENT_INPUT) {
        for (const stObjectData& data : m_lstObject) {
            if (data.eType != eTAVO_EVENT_INPUT || !data.pclObject)
                continue;
            QWidget* pWidget = qobject_cast<QWidget*>(data.pclObject.data());
            // Delivery stops at the first active-window widget; a registrant that is not a widget
            // never receives input events.
            if (pWidget && pWidget->isActiveWindow()) {
                data.pclObject->event(pEvent);
                break;
            }
        }
    }
    // The slot owns each posted event and deletes it after dispatch, so receivers must not keep
    // the pointer.
    delete pEvent;
}

bool ClEventProc::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (!m_bUseMouseEvent)
        return false;
    const stObjectData* pFirst = nullptr;
    for (const stObjectData& data : m_lstObject) {
        if (data.pclObject == pWatched) {
            pFirst = &data;
            break;
        }
    }
    // Only the object's first registration counts: an object first registered for shortcuts gets
    // no mouse conversion, even if it is also registered for input.
    if (!pFirst || pFirst->eType != eTAVO_EVENT_INPUT)
        return false;
    const QEvent::Type eType = pEvent->type();
    if (eType != QEvent::MouseButtonPress && eType != QEvent::MouseButtonRelease && eType != QEvent::MouseMove)
        return false;
    const auto* pMouse = static_cast<const QMouseEvent*>(pEvent);
    unsigned short usMask = 0;
    ClInputEventMac::eMouseState eState = ClInputEventMac::eSTATE_MOVE;
    if (eType == QEvent::MouseButtonPress) {
        eState = ClInputEventMac::eSTATE_PRESS;
        usMask = static_cast<unsigned short>(pMouse->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    } else if (eType == QEvent::MouseButtonRelease) {
        eState = ClInputEventMac::eSTATE_RELEASE;
        // On release, buttons() no longer holds the released button, so button() is mapped to the
        // same 1, 2 and 4 bits that Qt gives left, right and middle on press.
        switch (pMouse->button()) {
        case Qt::LeftButton:
            usMask = 1;
            break;
        case Qt::RightButton:
            usMask = 2;
            break;
        case Qt::MiddleButton:
            usMask = 4;
            break;
        default:
            usMask = 0;
            break;
        }
    }
    const QPointF clScreen = pMouse->screenPos();
    // The screen position is rounded to whole pixels.
    ClInputEventMac event(QPoint(qRound(clScreen.x()), qRound(clScreen.y())), usMask, eState);
    pWatched->event(&event);
    // Returning false lets the original mouse event still reach the object after the converted
    // one.
    return false;
}
