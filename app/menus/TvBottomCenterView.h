#ifndef TVBOTTOMCENTERVIEW_H
#define TVBOTTOMCENTERVIEW_H

#include "TvCmd.h"
#include "TvScreenView.h"

#include <QPoint>

// The bottom-centre window with the slide-show previous and next buttons.
class TvBottomCenterView : public TvScreenView
{
    Q_OBJECT
public:
    explicit TvBottomCenterView(QWindow* parent = nullptr);

    // Top-left of the window on a screen.
    static QPoint placeFor(const QRect& screen);

signals:
    void sigPptSlideShow(bool bShow);
    void sigSendCmd(TV_CMD cmd);

public slots:
    void slotRecvCmd(TV_CMD cmd);
    void slotReqSendCmd(QVariant cmd);
};

#endif // TVBOTTOMCENTERVIEW_H
