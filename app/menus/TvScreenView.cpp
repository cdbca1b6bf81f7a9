#include "TvScreenView.h"

#include "TvCmd.h"

#include <QTimer>

TvScreenView::TvScreenView(QWindow* parent)
    : QQuickView(parent)
{
    TvCmd::registerTypes();
    connect(this, &QWindow::xChanged, this, [this] { keepPendingX(); });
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
    QQuickView::exposeEvent(event);
    keepPendingX();
}

void TvScreenView::keepPendingX()
{
    if (!m_nPendingX || !isExposed())
        return;
    if (!m_bPlaceWatch) {
        // The window manager's move comes just after mapping: watched for a moment, then left alone.
        m_bPlaceWatch = true;
        QTimer::singleShot(kPlaceWatchMs, this, [this] {
            m_nPendingX.reset();
            m_bPlaceWatch = false;
        });
    }
    if (x() != *m_nPendingX && m_nPlaceAttempts < kMaxPlaceAttempts) {
        ++m_nPlaceAttempts;
        setX(*m_nPendingX);
    }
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
    m_nPlaceAttempts = 0;
    show();
}
