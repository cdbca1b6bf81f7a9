#ifndef TVMENUVIEW_H
#define TVMENUVIEW_H

#include "TvScreenView.h"

// The side menu's window: slides in at the left or right screen edge; only Esc reaches the program, as
// sigPressKeyEscape.
class TvMenuView : public TvScreenView
{
    Q_OBJECT
public:
    explicit TvMenuView(QWindow* parent = nullptr);

    // x of the window at the left and at the right edge of a screen.
    static int leftX(const QRect& screen);
    static int rightX(const QRect& screen);

signals:
    void sigPressKeyEscape();

public slots:
    void slotMenuShowPos(eMENU_POS ePos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

#endif // TVMENUVIEW_H
