/*
 * Turns one input report into an ordered list of actions. Reports with id 17 from the shortcut
 * device yield a shortcut code, while its id 18 reports and its desktop-page interface yield
 * nothing. For other reports, each element of the device that belongs to the report is read
 * through ClHidDescriptorParser::elementValue: button elements toggle held buttons, desktop X and
 * Y set the position absolutely or relatively, and digitizer elements collect pen flags that
 * digitizerChange maps to buttons after the walk. The held-button mask and the last position stay
 * in members across calls and devices.
 */
#include "ClHidReportInterpreter.h"

#include "ClHidDescriptorParser.h"
#include "TavoVendor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Tip pressure shares 0x30 with X; the page, checked first in interpret, tells them apart.
enum : quint16 {
    PAGE_DESKTOP = 0x01,
    PAGE_BUTTON = 0x09,
    PAGE_DIGITIZER = 0x0D,
    USAGE_X = 0x30,
    USAGE_Y = 0x31,
    USAGE_TIP_PRESSURE = 0x30,
    USAGE_IN_RANGE = 0x32,
    USAGE_TIP_SWITCH = 0x42,
    USAGE_BARREL_SWITCH = 0x44,
};

// Bits gathered in stWalk::usFlags; digitizerChange matches whole combinations, not single bits.
enum : quint16 {
    FLAG_TIP = 0x01,
    FLAG_BARREL = 0x02,
    FLAG_IN_RANGE = 0x10,
};

enum { STATE_PRESS = 0, STATE_MOVE = 1, STATE_RELEASE = 2 };

int clampInt(qint64 ll)
{
    return int(std::clamp<qint64>(ll, INT_MIN, INT_MAX));
}

qint64 truncated(double d)
{
    // Only NaN compares unequal to itself; it maps to 0, while infinities are clamped below.
    if (!(d == d))
        return 0;
    // Truncation is toward zero, so -2.7 gives -2 and 2.7 gives 2.
    return qint64(std::clamp(std::trunc(d), double(INT_MIN), double(INT_MAX)));
}

// One axis of a screen: its extent along the axis and across it.
struct stSpan
{
    qint64 llLo, llHi, llCrossLo, llCrossHi;
};

// A horizontal axis runs left to right, and its cross extent is bottom to top.
stSpan span(const stInputScreen& s, bool bHorizontal)
{
    if (bHorizontal)
        return {s.nLeft, s.nRight, s.nBottom, s.nTop};
    return {s.nBottom, s.nTop, s.nLeft, s.nRight};
}

// A relative move along one axis, kept within the screen the candidate lies on, or within both screens when
// they sit side by side at the cross position.
int limitRelative(const stInputScreens& screens, qint64 llCandidate, qint64 llCross, bool bHorizontal)
{
    const qint64 x = bHorizontal ? llCandidate : llCross;
    const qint64 y = bHorizontal ? llCross : llCandidate;
    const stInputScreen* pBase = nullptr;
    const stInputScreen* pOther = nullptr;
    // Screen1 wins when the point lies on both; a point on neither screen is only saturated to
    // int, not bounded.
    if (screens.screen1.contains(x, y)) {
        pBase = &screens.screen1;
        pOther = &screens.screen2;
    } else if (screens.screen2.contains(x, y)) {
        pBase = &screens.screen2;
        pOther = &screens.screen1;
    } else {
        return clampInt(llCandidate);
    }
    const stSpan base = span(*pBase, bHorizontal);
    const stSpan other = span(*pOther, bHorizontal);
    qint64 llLo = base.llLo;
    qint64 llHi = base.llHi;
    // The cross position lies strictly inside the other screen's cross extent, so the move may run
    // across both screens. For example, with screen1 at x 0..1919 and screen2 at x 1920..3199 at
    // the same heights, the bounds become 0 and 3199.
    if (pOther->bValid && llCross > other.llCrossLo && llCross < other.llCrossHi) {
        const stSpan s1 = span(screens.screen1, bHorizontal);
        const stSpan s2 = span(screens.screen2, bHorizontal);
        llLo = std::min(s1.llLo, s2.llLo);
        llHi = s2.llLo > s1.llLo ? s2.llHi : s1.llHi;
    }
    // Clamps the candidate into the chosen bounds, so 3300 becomes 3199 in that example.
    return clampInt(llCandidate < llLo ? llLo : std::min(llCandidate, llHi));
}

// v x extent / range, truncated, kept on the screen.
int absolutePosition(qint64 llValue, int nExtent, qint64 llRange)
{
    using i128 = __int128;
    // The 128-bit product cannot overflow for any 64-bit value. For example, a value of 32767 with
    // range 32767 and extent 1920 gives 1920, which the clamp turns into 1919.
    const i128 pos = i128(llValue) * nExtent / llRange;
    return int(std::clamp<i128>(pos, 0, std::max(nExtent - 1, 0)));
}

} // namespace

// Scratch state for one report: the event to emit (move with no buttons unless a change is seen),
// which axes were read, and the pen flags.
struct ClHidReportInterpreter::stWalk
{
    int nState = STATE_MOVE;
    quint16 usMask = 0;
    bool bX = false;
    bool bY = false;
    quint16 usFlags = 0;
    bool bPressure = false;
};

bool ClHidReportInterpreter::isListened(quint16 usPage, quint16 usUsage)
{
    return (usPage == PAGE_DESKTOP && (usUsage == 0x01 || usUsage == 0x02))
        || (usPage == PAGE_DIGITIZER && usUsage == 0x02);
}

bool ClHidReportInterpreter::isShortcutDevice(const stHidDevice& device)
{
    return device.usVendorId == kTavoVendorId && device.usProductId == kShortcutProduct;
}

qint64 ClHidReportInterpreter::axisRange(qint64 llMin, qint64 llMax)
{
    // Bounds of equal magnitude, such as -127..127 or 0..0, give 0 and mark the axis as relative;
    // 0..32767 gives 32767 and is treated as absolute.
    if (std::llabs(llMin) == std::llabs(llMax))
        return 0;
    return llMax - llMin;
}

int ClHidReportInterpreter::relativeX(const stInputScreens& screens, qint64 llValue)
{
    const qint64 llCandidate = truncated(screens.clPointer.x() + double(llValue));
    return limitRelative(screens, llCandidate, truncated(screens.clPointer.y()), true);
}

int ClHidReportInterpreter::relativeY(const stInputScreens& screens, qint64 llValue)
{
    // The delta is subtracted because the screen's y grows upward here. The limited result is then
    // flipped against the primary height: pointer y 100, delta 10, height 1080 gives 90 and then
    // 990.
    const qint64 llCandidate = truncated(screens.clPointer.y() - double(llValue));
    const int r = limitRelative(screens, llCandidate, truncated(screens.clPointer.x()), false);
    return clampInt(qint64(screens.screen1.height()) - r);
}

void ClHidReportInterpreter::buttonElement(quint16 usUsage, qint64 llValue, stWalk& walk)
{
    // Only usages 1 to 3 count, as mask bits 1, 2 and 4.
    if (usUsage < 1 || usUsage > 3)
        return;
    const quint16 m = quint16(1u << (usUsage - 1));
    // Only a change of state is reported; a button held in repeated reports leaves the walk at
    // move. A later change in the same report replaces an earlier one in walk.
    if (llValue != 0 && !(m_usButtonState & m)) {
        m_usButtonState |= m;
        walk.nState = STATE_PRESS;
        walk.usMask = m;
    } else if (llValue == 0 && (m_usButtonState & m)) {
        m_usButtonState &= quint16(~m);
        walk.nState = STATE_RELEASE;
        walk.usMask = m;
    }
}

void ClHidReportInterpreter::axisElement(const stHidElement& element, qint64 llValue, const stInputScreens& screens,
                                         stWalk& walk)
{
    const bool bX = element.usUsage == USAGE_X;
    const qint64 llRange = axisRange(element.llLogicalMin, element.llLogicalMax);
    // A positive range scales onto the primary screen; otherwise the value is a delta from the
    // pointer.
    if (bX) {
        m_clMousePos.setX(llRange > 0 ? absolutePosition(llValue, screens.screen1.width(), llRange)
                                      : relativeX(screens, llValue));
        walk.bX = true;
    } else {
        m_clMousePos.setY(llRange > 0 ? absolutePosition(llValue, screens.screen1.height(), llRange)
                                      : relativeY(screens, llValue));
        walk.bY = true;
    }
}

// Pen switches to buttons: returns the buttons to release before the report's own event.
quint16 ClHidReportInterpreter::digitizerChange(stWalk& walk)
{
    // pressAlone makes m the only held button. If m was not held yet, it reports its press and
    // returns the others to be released first: with tip (1) held, barrel alone gives press 4 plus
    // a release of 1.
    quint16 usExtra = 0;
    quint16& s = m_usButtonState;
    auto pressAlone = [&](quint16 m) {
        if (!(s & m)) {
            walk.nState = STATE_PRESS;
            walk.usMask = m;
            usExtra = s;
        }
        s = m;
    };
    switch (walk.usFlags) {
    // In range with no switch releases everything held.
    case FLAG_IN_RANGE:
        if (s != 0) {
            walk.nState = STATE_RELEASE;
            walk.usMask = s;
            s = 0;
        }
        break;
    case FLAG_IN_RANGE | FLAG_TIP:
        // Tip counts only together with positive pressure; without it, nothing changes.
        if (walk.bPressure)
            pressAlone(1);
        break;
    case FLAG_IN_RANGE | FLAG_BARREL:
        pressAlone(4);
        break;
    case FLAG_IN_RANGE | FLAG_TIP | FLAG_BARREL:
        pressAlone(2);
        break;
    // Combinations without in-range leave the held buttons as they are.
    default:
        break;
    }
    return usExtra;
}

std::vector<stHidAction> ClHidReportInterpreter::interpret(const stHidDevice& device, const QByteArray& report,
                                                           const stInputScreens& screens)
{
    std::vector<stHidAction> vecAction;
    if (report.isEmpty())
        return vecAction;
    // Without report ids, every element carries id 0 and matches.
    const int nReportId = device.bReportIds ? quint8(report.at(0)) : 0;
    const bool bShortcut = isShortcutDevice(device);
    if (bShortcut && (nReportId == 17 || nReportId == 18)) {
        // The code is byte 2, so at least three bytes are needed; shorter reports give nothing.
        if (nReportId == 17 && report.size() >= 3) {
            stHidAction action;
            action.eKind = stHidAction::eSHORTCUT;
            action.nCode = quint8(report.at(2));
            vecAction.push_back(action);
        }
        return vecAction;
    }
    if (bShortcut && device.usUsagePage == PAGE_DESKTOP)
        return vecAction;
    if (device.vecElement.empty())
        return vecAction;

    stWalk walk;
    for (const stHidElement& element : device.vecElement) {
        qint64 llValue = 0;
        // Skips zero-size elements, elements of other reports, and elements the report is too
        // short to hold.
        if (element.uReportSize == 0 || element.ucReportId != nReportId
            || !ClHidDescriptorParser::elementValue(device, element, report, llValue))
            continue;
        if (element.usUsagePage == PAGE_DIGITIZER) {
            // Any positive pressure counts, but switches must read exactly 1.
            if (element.usUsage == USAGE_TIP_PRESSURE && llValue > 0)
                walk.bPressure = true;
            else if (element.usUsage == USAGE_TIP_SWITCH && llValue == 1)
                walk.usFlags |= FLAG_TIP;
            else if (element.usUsage == USAGE_IN_RANGE && llValue == 1)
                walk.usFlags |= FLAG_IN_RANGE;
            else if (element.usUsage == USAGE_BARREL_SWITCH && llValue == 1)
                walk.usFlags |= FLAG_BARREL;
        } else if (element.usUsagePage == PAGE_BUTTON) {
            buttonElement(element.usUsage, llValue, walk);
        } else if (element.usUsagePage == PAGE_DESKTOP && (element.usUsage == USAGE_X || element.usUsage == USAGE_Y)) {
            axisElement(element, llValue, screens, walk);
        }
    }
    // A report with no pen flag leaves held buttons untouched.
    const quint16 usExtra = walk.usFlags ? digitizerChange(walk) : 0;
    // Without both axes nothing is emitted, although button changes above have already updated
    // m_usButtonState.
    if (!(walk.bX && walk.bY))
        return vecAction;

    // Positions are relative to the primary screen and become global here.
    const QPoint clPos = m_clMousePos + screens.clOrigin;
    auto pointer = [&](quint16 usMask, int nState) {
        stHidAction action;
        action.eKind = stHidAction::ePOINTER;
        action.clPos = clPos;
        action.usButton = usMask;
        action.nState = nState;
        vecAction.push_back(action);
    };
    // Order: release of the displaced buttons, then the cursor move, then the report's own pointer
    // event.
    if (usExtra)
        pointer(usExtra, STATE_RELEASE);
    stHidAction move;
    move.eKind = stHidAction::eMOVE_CURSOR;
    move.clPos = clPos;
    vecAction.push_back(move);
    pointer(walk.usMask, walk.nState);
    return vecAction;
}
