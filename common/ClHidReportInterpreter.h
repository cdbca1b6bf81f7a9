#ifndef CLHIDREPORTINTERPRETER_H
#define CLHIDREPORTINTERPRETER_H

#include "HidTypes.h"

#include <QPoint>
#include <QPointF>

#include <vector>

// A screen as an integer rectangle with the origin at the bottom left of the primary screen, y upwards.
struct stInputScreen
{
    bool bValid = false;
    int nLeft = 0;
    int nBottom = 0;
    int nRight = -1;
    int nTop = -1;

    int width() const { return bValid ? nRight - nLeft + 1 : 0; }
    int height() const { return bValid ? nTop - nBottom + 1 : 0; }
    bool contains(qint64 x, qint64 y) const { return bValid && x >= nLeft && x <= nRight && y >= nBottom && y <= nTop; }
};

// What the report interpreter needs of the window system.
struct stInputScreens
{
    QPointF clPointer;     // pointer location, bottom-left origin, y upwards
    stInputScreen screen1; // the primary screen
    stInputScreen screen2; // the second screen, if any
    QPoint clOrigin;       // global position of the primary screen's top-left corner, added to every output position
};

// One thing a report asks for, in order.
struct stHidAction
{
    enum eKind {
        eSHORTCUT,   // nCode
        ePOINTER,    // clPos, usButton, nState (0 press, 1 move, 2 release)
        eMOVE_CURSOR // clPos
    };
    eKind eKind = eSHORTCUT;
    int nCode = 0;
    QPoint clPos;
    quint16 usButton = 0;
    int nState = 1;

    bool operator==(const stHidAction& o) const
    {
        return eKind == o.eKind && nCode == o.nCode && clPos == o.clPos && usButton == o.usButton && nState == o.nState;
    }
};

// Turns the input reports of pointing devices and of the shortcut device into shortcut codes, pointer events and
// cursor moves. Keeps the held buttons and the last position across reports and devices.
class ClHidReportInterpreter
{
public:
    static constexpr quint16 kShortcutProduct = 0x0400;

    // Device kinds listened to: pointer, mouse, pen.
    static bool isListened(quint16 usPage, quint16 usUsage);
    static bool isShortcutDevice(const stHidDevice& device);

    std::vector<stHidAction> interpret(const stHidDevice& device, const QByteArray& report,
                                       const stInputScreens& screens);

    quint16 buttonState() const { return m_usButtonState; }

    // Axis arithmetic, exposed for tests.
    static qint64 axisRange(qint64 llMin, qint64 llMax);
    static int relativeX(const stInputScreens& screens, qint64 llValue);
    static int relativeY(const stInputScreens& screens, qint64 llValue);

private:
    struct stWalk;
    void buttonElement(quint16 usUsage, qint64 llValue, stWalk& walk);
    void axisElement(const stHidElement& element, qint64 llValue, const stInputScreens& screens, stWalk& walk);
    quint16 digitizerChange(stWalk& walk);

    quint16 m_usButtonState = 0;
    QPoint m_clMousePos{-1, -1};
};

#endif // CLHIDREPORTINTERPRETER_H
