/*
 * Reckons the whiteboard bar's top-left from its size and whether it is open.
 */
#include "TvBottomWBView.h"

TvBottomWBView::TvBottomWBView(QWindow* parent) : TvScreenView(parent) {}

QPoint TvBottomWBView::barPos(const QRect& screen, const QSize& bar, bool bOpen)
{
    const int x = screen.x() + screen.width() / 2 - bar.width() / 2;
    // When collapsed, a 1080-high screen puts y at 1020.
    const int y = screen.y() + screen.height() - (bOpen ? bar.height() : kCollapsedHeight);
    return QPoint(x, y);
}

void TvBottomWBView::slotReqSendCmd(QVariant cmd)
{
    Q_UNUSED(cmd)
}
