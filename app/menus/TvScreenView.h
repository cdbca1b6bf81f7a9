#ifndef TVSCREENVIEW_H
#define TVSCREENVIEW_H

#include "TvMenuPos.h"

#include <QPoint>
#include <QQuickView>
#include <QRect>
#include <QVariant>

#include <functional>

// A small frameless QML window of the viewer that keeps the screen rectangle the hub sends it. The menus that
// slide in at a screen edge reckon their place with slideIn; whoever keeps the viewer's windows places and shows
// them there. GUI thread only.
class TvScreenView : public QQuickView
{
    Q_OBJECT
public:
    explicit TvScreenView(QWindow* parent = nullptr);

    QRect screenRect() const { return m_rectScreen; }
    // The side the window was last placed at.
    bool isShownLeft() const { return m_bShownLeft; }
    // Places and shows the window at a point. Until it is set, the window moves and shows itself.
    void setShowingAt(std::function<void(const QPoint&)> showAt) { m_showAt = std::move(showAt); }

public slots:
    // Keeps the value (a QRect) as the screen rectangle.
    void slotScreenInfo(QVariant clRectScreen);
    // Hides the window when it is visible.
    void slotMenuHide();

protected:
    // Left: shows at leftX, unless already shown on the left; right likewise with rightX. Only x changes. Other
    // values do nothing.
    void slideIn(eMENU_POS ePos, int leftX, int rightX);

private:
    std::function<void(const QPoint&)> m_showAt;
    QRect m_rectScreen;
    bool m_bShownLeft = true;
};

#endif // TVSCREENVIEW_H
