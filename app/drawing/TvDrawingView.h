#ifndef TVDRAWINGVIEW_H
#define TVDRAWINGVIEW_H

#include "ClShortcutEvent.h"
#include "TvMenuPos.h"

#include <QPointF>
#include <QQuickView>
#include <QRect>
#include <QVariant>

Q_DECLARE_METATYPE(ClShortcutEvent::eShortcut)

// The full-screen, transparent window the user draws on (its content is main.qml). It turns pointer positions at
// the screen edges into menu requests, measures the rectangle dragged for an area capture, completes sticky-note
// placement, reports when the user starts working here, and takes the shortcut device's events and Esc.
// GUI thread only.
class TvDrawingView : public QQuickView
{
    Q_OBJECT

public:
    static constexpr int kEdgeZone = 50;
    static constexpr int kAreaInset = 10;
    static constexpr int kObjectCheckMs = 100;

    explicit TvDrawingView(QWindow* parent = nullptr);

    // The window id every grab uses: 0, the whole screen.
    WId getWindowID() const { return 0; }

signals:
    void sigDrawingFocusIn();
    void sigMenuShowPos(eMENU_POS pos);
    void sigPressKeyEscape();
    void sigEventShutcut(ClShortcutEvent::eShortcut code);
    void sigTvEventMouseRightPress();
    void sigTvEventMouseRightRelase();
    void sigReqDialCmd(QVariant cmd);
    void sigReqSideRelaseCmd(QVariant cmd);
    void sigSendCaptureAreaRect(QRect rect, WId wid);
    void sigObjectCheck();
    void sigSelectHand(QVariant bIsSelect);

public slots:
    void slotScreenInfo(QVariant rect);
    void slotRecvSideCmd(QString cmd);
    void slotRecvDialCmd(QString cmd);
    void slotStatusChanged(QQuickView::Status status);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void shortcutEvent(ClShortcutEvent* event);
    void inputEvent(QEvent* event);
    void finishAreaSelection(const QPoint& release);

    int m_iScreenWidth = 0;
    bool m_bTextPending = false;
    bool m_bAreaPending = false;
    QPointF m_clSelectStart;
    QRect m_clCaptureRect;
    bool m_bLeftHeld = false;
    bool m_bObjectCheck = false;
};

#endif // TVDRAWINGVIEW_H
