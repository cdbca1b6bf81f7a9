#ifndef TVBOTTOMMENUVIEW_H
#define TVBOTTOMMENUVIEW_H

#include "TvScreenView.h"

// The bottom menu's window (highlight, mask and scroll tools): slides in beside the side menu.
class TvBottomMenuView : public TvScreenView
{
    Q_OBJECT
public:
    explicit TvBottomMenuView(QWindow* parent = nullptr);

    // x of the window at the left and at the right edge of a screen; at the right its right edge is 15 from the
    // side menu's buttons, whatever its width.
    static int leftX(const QRect& screen);
    static int rightX(const QRect& screen, int nWidth);

public slots:
    void slotMenuShowPos(eMENU_POS ePos);
};

#endif // TVBOTTOMMENUVIEW_H
