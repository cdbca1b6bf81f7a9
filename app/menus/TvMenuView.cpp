/*
 * Places the side menu at a screen edge through slideIn, and swallows every key while turning Esc
 * into a signal.
 */
#include "TvMenuView.h"

#include <QKeyEvent>

TvMenuView::TvMenuView(QWindow* parent) : TvScreenView(parent) {}

int TvMenuView::leftX(const QRect& screen)
{
    return screen.left() + 5;
}

int TvMenuView::rightX(const QRect& screen)
{
    // A 1920 x 1080 screen at x 0 gives 1920 - (72 + 25) = 1823.
    return int((screen.right() + 1) - (screen.height() / 15.0 + 25));
}

void TvMenuView::slotMenuShowPos(eMENU_POS ePos)
{
    slideIn(ePos, leftX(screenRect()), rightX(screenRect()));
}

void TvMenuView::keyPressEvent(QKeyEvent* event)
{
    // Keys never reach the buttons.
    event->accept();
    // Held-down repeats are ignored, so one press emits once.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        emit sigPressKeyEscape();
}
