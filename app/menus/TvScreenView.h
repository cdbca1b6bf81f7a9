#ifndef TVSCREENVIEW_H
#define TVSCREENVIEW_H

#include "TvMenuPos.h"

#include <QPoint>
#include <QQuickView>
#include <QRect>
#include <QVariant>

#include <optional>

// A small frameless QML window of the viewer that keeps the screen rectangle the hub sends it. The menus that
// slide in at a screen edge place themselves with slideIn. GUI thread only.
class TvScreenView : public QQuickView
{
    Q_OBJECT
public:
    explicit TvScreenView(QWindow* parent = nullptr);

    QRect screenRect() const { return m_rectScreen; }
    // The side the window was last placed at.
    bool isShownLeft() const { return m_bShownLeft; }

public slots:
    // Keeps the value (a QRect) as the screen rectangle.
    void slotScreenInfo(QVariant clRectScreen);
    // Hides the window when it is visible.
    void slotMenuHide();

protected:
    // Left: moves to leftX and shows, unless already shown on the left; right likewise with rightX. Only x
    // changes. Other values do nothing.
    void slideIn(eMENU_POS ePos, int leftX, int rightX);
    void exposeEvent(QExposeEvent* event) override;

private:
    // Moves the window back to the place it was shown at when the window manager moves it away just after
    // mapping (pulled inside the screen, or placed by its own rule with the top edge at 0); a few tries within a
    // moment of the first exposure.
    void keepPendingPos();

    static constexpr int kMaxPlaceAttempts = 3;
    static constexpr int kPlaceWatchMs = 5000; // a loaded machine's window manager may move it seconds late
    std::optional<QPoint> m_pendingPos;
    int m_nPlaceAttempts = 0;
    bool m_bPlaceWatch = false;
    QRect m_rectScreen;
    bool m_bShownLeft = true;
};

#endif // TVSCREENVIEW_H
