#include "TvScreenView.h"

#include "TvCmd.h"

#include <QTimer>

TvScreenView::TvScreenView(QWindow* parent) : QQuickView(parent)
{
    TvCmd::registerTypes();
    connect(this, &QWindow::xChanged, this, [this] { keepPendingPos(); });
    connect(this, &QWindow::yChanged, this, [this] { keepPendingPos(); });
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
    keepPendingPos();
}

void TvScreenView::keepPendingPos()
{
    if (!m_pendingPos || !isExposed())
        return;
    if (!m_bPlaceWatch) {
        // The window manager's move comes just after mapping: watched for a moment, then left alone.
        m_bPlaceWatch = true;
        QTimer::singleShot(kPlaceWatchMs, this, [this] {
            m_pendingPos.reset();
            m_bPlaceWatch = false;
        });
    }
    if (position() != *m_pendingPos && m_nPlaceAttempts < kMaxPlaceAttempts) {
        ++m_nPlaceAttempts;
        setPosition(*m_pendingPos);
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
    // A window manager may move a window it maps, back inside the screen or, on a busy machine, to a place of
    // its own with the top edge at 0: placed again once the window shows.
    m_pendingPos = position();
    m_nPlaceAttempts = 0;
    show();
}
