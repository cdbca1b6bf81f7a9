/*
 * Base of the viewer's small QML windows: it keeps the last screen rectangle and, in slideIn,
 * decides whether a move to an edge is needed.
 */
#include "TvScreenView.h"

#include "TvCmd.h"

TvScreenView::TvScreenView(QWindow* parent) : QQuickView(parent)
{
    TvCmd::registerTypes();
}

void TvScreenView::slotScreenInfo(QVariant clRectScreen)
{
    m_rectScreen = clRectScreen.toRect();
}

void TvScreenView::slotMenuHide()
{
    if (isVisible())
        hide();
}

void TvScreenView::slideIn(eMENU_POS ePos, int leftX, int rightX)
{
    if (ePos != eMENU_POS_LEFT && ePos != eMENU_POS_RIGHT)
        return;
    const bool bLeft = (ePos == eMENU_POS_LEFT);
    // A window already visible on the requested side stays put, so repeated requests do not move
    // it; a hidden one is placed again.
    if (isVisible() && m_bShownLeft == bLeft)
        return;
    m_bShownLeft = bLeft;
    const QPoint pos(bLeft ? leftX : rightX, y());
    // With a placer set, the placer shows the window, and setPosition and show are skipped.
    if (m_showAt)
        return m_showAt(pos);
    setPosition(pos);
    show();
}
