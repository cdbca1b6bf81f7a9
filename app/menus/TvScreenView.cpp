#include "TvScreenView.h"

#include "TvCmd.h"

TvScreenView::TvScreenView(QWindow* parent)
    : QQuickView(parent)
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

void TvScreenView::exposeEvent(QExposeEvent* event)
{
    if (m_nPendingX && isExposed()) {
        if (x() != *m_nPendingX)
            setX(*m_nPendingX);
        m_nPendingX.reset();
    }
    QQuickView::exposeEvent(event);
}

void TvScreenView::slideIn(eMENU_POS ePos, int leftX, int rightX)
{
    if (ePos != eMENU_POS_LEFT && ePos != eMENU_POS_RIGHT)
        return;
    const bool bLeft = (ePos == eMENU_POS_LEFT);
    if (isVisible() && m_bShownLeft == bLeft)
        return;
    m_bShownLeft = bLeft;
    setX(bLeft ? leftX : rightX);
    // A window manager pulls a window that overhangs the screen edge back inside when it maps it (the menus
    // at the right edge overhang by a few pixels): placed again once the window shows.
    m_nPendingX = x();
    show();
}
