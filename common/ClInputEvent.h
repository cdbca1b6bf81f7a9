#ifndef CLINPUTEVENT_H
#define CLINPUTEVENT_H

#include <QEvent>
#include <QPoint>

// Application event kinds; the value is also the QEvent type number.
enum eTavoEventType {
    eTAVO_EVENT_INPUT = 1001,    // pointer event (ClInputEvent)
    eTAVO_EVENT_SHORTCUT = 1002, // shortcut code of the shortcut device (ClShortcutEvent)
};

// A pointer report: a position in global display coordinates and button queries.
class ClInputEvent : public QEvent
{
public:
    // 0, 1 and 2 select the mask bits 1, 2 and 4 (buttons 1 to 3).
    enum eButtonType {
        eBUTTON_1 = 0,
        eBUTTON_2 = 1,
        eBUTTON_3 = 2,
    };

    explicit ClInputEvent(QPoint clPos);
    ~ClInputEvent() override;

    virtual bool isBtnPress(ClInputEvent::eButtonType eButton) = 0;
    virtual bool isBtnRelease(ClInputEvent::eButtonType eButton) = 0;

    QPoint m_clPos;
};

#endif // CLINPUTEVENT_H
