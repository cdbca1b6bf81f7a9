#include "TvBottomCenterView.h"

TvBottomCenterView::TvBottomCenterView(QWindow* parent) : TvScreenView(parent) {}

QPoint TvBottomCenterView::placeFor(const QRect& screen)
{
    const double h = screen.height();
    const double sx = screen.width() / 1920.0;
    return QPoint(int(screen.x() + screen.width() / 2 - h / 15.0), int(screen.y() + h - (h / 15.0 + 20) * sx));
}

void TvBottomCenterView::slotRecvCmd(TV_CMD cmd)
{
    // The slide-show steps are not routed yet: the command is read and dropped.
    Q_UNUSED(TvCmd::idOf(cmd))
}

void TvBottomCenterView::slotReqSendCmd(QVariant cmd)
{
    Q_UNUSED(cmd)
}
