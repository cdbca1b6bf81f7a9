/*
 * Turns dial, side-menu and bottom-menu words into the hub state, the last pen or marker word and
 * the active bottom tool, and emits the words that the cursor, the pen-or-marker choice and the
 * bottom menu follow. Bottom tools toggle: the same word twice clears the tool, sets the pen state
 * and re-sends the saved pen or marker word.
 */
#include "ClToolState.h"

#include "DialStates.h"
#include "WordTable.h"

#include <QTimer>

#include <iterator>

using namespace DialWords;

namespace {

// The bottom menu's words, by tool.
const char* const kBottomToolWords[] = {"", "mask", "highlight", "scroll"};
// bottomToolWord indexes this table by eBottomTool, so it needs one entry per value, the empty one
// for none.
static_assert(std::size(kBottomToolWords) == ClToolState::eTOOL_SCROLL + 1, "a word for each tool");

QString bottomToolWord(ClToolState::eBottomTool eTool)
{
    return QString::fromLatin1(kBottomToolWords[eTool]);
}

} // namespace

void ClToolState::takeTool(DialWords::eWord eTool)
{
    m_strTool = text(eTool);
    m_state = eTool == eCMD_MARKER ? eSTATE_MARKER : eSTATE_PEN;
    emit sigDialCursorState(m_strTool);
}

void ClToolState::takeHand(const QString& strParam)
{
    // A hand with a parameter leaves everything as it is; the cursor word goes out only while no
    // bottom tool owns the cursor.
    if (!strParam.isEmpty())
        return;
    if (m_bottomTool == eTOOL_NONE)
        emit sigDialCursorState(text(eCMD_HAND));
    m_state = eSTATE_HAND;
}

void ClToolState::takeEraser(const QString& strParam)
{
    // The page erases all; the tool comes back after a moment.
    runWord({{word(eERASER_ALL),
              [this] { QTimer::singleShot(kEraserAllMs, this, [this] { emit sigChangePenMarker(m_strTool); }); }},
             {word(eERASER_OBJECT), [this] { m_state = eSTATE_ERASER; }}},
            strParam);
    emit sigDialCursorState(text(eCMD_ERASER));
}

void ClToolState::takePicture()
{
    m_state = eSTATE_HAND;
    emit sigChangeState(DialStates::text(DialStates::eMENU_HAND));
    emit sigDialCursorState(QStringLiteral("picture"));
}

void ClToolState::takeBottomTool(const QString& strWord)
{
    // eTOOL_NONE is left out, so an unknown or empty word changes nothing.
    for (eBottomTool eTool : {eTOOL_MASK, eTOOL_HIGHLIGHT, eTOOL_SCROLL}) {
        if (strWord == bottomToolWord(eTool))
            toggleBottomTool(eTool);
    }
}

void ClToolState::toggleBottomTool(eBottomTool eTool)
{
    if (m_bottomTool == eTool) {
        m_bottomTool = eTOOL_NONE;
        m_state = eSTATE_PEN;
        emit sigChangePenMarker(m_strTool);
        return;
    }
    m_bottomTool = eTool;
    emit sigChangeState(DialStates::text(DialStates::eMENU_HAND));
    // Scroll keeps the current cursor; mask and highlight set their own.
    if (eTool != eTOOL_SCROLL)
        emit sigDialCursorState(bottomToolWord(eTool));
}

void ClToolState::releaseBottomButton()
{
    if (m_bottomTool != eTOOL_NONE)
        emit sigBottomMenu(bottomToolWord(m_bottomTool));
}

void ClToolState::releaseScrollButton()
{
    if (m_bottomTool == eTOOL_SCROLL)
        emit sigBottomMenu(bottomToolWord(eTOOL_SCROLL));
}

QString ClToolState::eraserWord() const
{
    if (m_state == eSTATE_MARKER)
        return text(eCMD_MARKER);
    if (m_state == eSTATE_HAND)
        return text(eCMD_HAND);
    return text(eCMD_PEN);
}
