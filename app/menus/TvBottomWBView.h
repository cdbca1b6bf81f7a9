#ifndef TVBOTTOMWBVIEW_H
#define TVBOTTOMWBVIEW_H

#include "TvScreenView.h"

#include <QPoint>
#include <QSize>

// The whiteboard bar's window: the strip of the four whiteboard pages, centred on the screen's bottom edge.
class TvBottomWBView : public TvScreenView
{
    Q_OBJECT
public:
    // Height of the bar's part that shows while it is collapsed.
    static constexpr int kCollapsedHeight = 60;

    explicit TvBottomWBView(QWindow* parent = nullptr);

    // Top-left of a bar of that size: centred; open shows all of it, collapsed only its top strip.
    static QPoint barPos(const QRect& screen, const QSize& bar, bool bOpen);

signals:
    void sigPptSlideShow(bool bShow);

public slots:
    void slotReqSendCmd(QVariant cmd);
};

#endif // TVBOTTOMWBVIEW_H
