/*
 * Places the bottom menu at a screen edge through slideIn.
 */
#include "TvBottomMenuView.h"

TvBottomMenuView::TvBottomMenuView(QWindow* parent) : TvScreenView(parent) {}

int TvBottomMenuView::leftX(const QRect& screen)
{
    return int(screen.left() + (screen.height() / 15.0 + 20));
}

int TvBottomMenuView::rightX(const QRect& screen, int nWidth)
{
    // A 1920 x 1080 screen at x 0 with a 400-wide window gives 1920 - (72 + 15) - 400 = 1433.
    return int((screen.right() + 1) - (screen.height() / 15.0 + 15) - nWidth);
}

void TvBottomMenuView::slotMenuShowPos(eMENU_POS ePos)
{
    slideIn(ePos, leftX(screenRect()), rightX(screenRect(), width()));
}
