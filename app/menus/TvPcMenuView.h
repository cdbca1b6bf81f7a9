#ifndef TVPCMENUVIEW_H
#define TVPCMENUVIEW_H

#include "TvScreenView.h"

#include <QPoint>

class QQuickCloseEvent;

// The small menu of PC mode; dragged with the mouse anywhere on it, its buttons still work.
class TvPcMenuView : public TvScreenView
{
    Q_OBJECT
public:
    explicit TvPcMenuView(QWindow* parent = nullptr);

    // Top-left of the menu when it opens: the centre of the dial's window (integer halves).
    static QPoint posAtDialCentre(const QRect& dial);
    QPoint pressPoint() const { return m_ptPress; }

public slots:
    void slotClose(QQuickCloseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_ptPress;
};

#endif // TVPCMENUVIEW_H
