/*
 * A QQuickView that turns the application's own events, mouse and key input into signals for the
 * rest of the program. It keeps a few flags between events: slotRecvSideCmd() arms a text
 * placement or an area selection for the next left press, m_bLeftHeld suppresses right-button
 * signals while the left button is down, and m_bObjectCheck makes each release ask main.qml's root
 * for an object check. Moves near either horizontal edge ask for the menu on that side.
 */
#include "TvDrawingView.h"

#include "ClInputEvent.h"
#include "DialStates.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTimer>

namespace {

QPoint roundedPos(const QMouseEvent* event)
{
    return QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

} // namespace

TvDrawingView::TvDrawingView(QWindow* parent) : QQuickView(parent)
{
    // Registered so that these enum types can travel through queued signal connections.
    qRegisterMetaType<eMENU_POS>("eMENU_POS");
    qRegisterMetaType<ClShortcutEvent::eShortcut>("ClShortcutEvent::eShortcut");
    connect(this, &QQuickView::statusChanged, this, &TvDrawingView::slotStatusChanged);
}

void TvDrawingView::slotScreenInfo(QVariant rect)
{
    m_iScreenWidth = rect.toRect().width();
}

void TvDrawingView::slotRecvSideCmd(QString cmd)
{
    // Any command other than "text" arms an area selection.
    if (cmd == QLatin1String("text"))
        m_bTextPending = true;
    else
        m_bAreaPending = true;
}

void TvDrawingView::slotRecvDialCmd(QString cmd)
{
    m_bObjectCheck = cmd == QLatin1String("hand") || cmd == QLatin1String("picture");
}

void TvDrawingView::slotStatusChanged(QQuickView::Status status)
{
    if (status != QQuickView::Ready)
        return;
    // The root exists only once the QML has loaded, so these connections wait for Ready.
    QQuickItem* root = rootObject();
    if (!root)
        return;
    // main.qml's root functions and signals take QML values: they are connected by signature.
    connect(this, SIGNAL(sigObjectCheck()), root, SLOT(slotObjectCheck()));
    connect(root, SIGNAL(sigSelectHand(QVariant)), this, SIGNAL(sigSelectHand(QVariant)));
}

bool TvDrawingView::event(QEvent* event)
{
    // The application's event numbers are private to it: QQuickWindow gives 1001 a meaning of its own (a failed
    // graphics context, which ends the program), so these two never reach the base.
    if (event->type() == QEvent::Type(eTAVO_EVENT_SHORTCUT)) {
        shortcutEvent(static_cast<ClShortcutEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::Type(eTAVO_EVENT_INPUT)) {
        inputEvent(event);
        return true;
    }
    return QQuickView::event(event);
}

void TvDrawingView::shortcutEvent(ClShortcutEvent* event)
{
    if (ClShortcutEvent::isPcMode(event->m_eShortcut))
        emit sigEventShutcut(ClShortcutEvent::eSHORTCUT_PC_MODE);
}

void TvDrawingView::inputEvent(QEvent* event)
{
    auto* input = static_cast<ClInputEvent*>(event);
    // Buttons 2 and 3 both map to the same pair of right-button signals.
    if (input->isBtnPress(ClInputEvent::eBUTTON_2))
        emit sigTvEventMouseRightPress();
    else if (input->isBtnRelease(ClInputEvent::eBUTTON_2))
        emit sigTvEventMouseRightRelase();
    else if (input->isBtnPress(ClInputEvent::eBUTTON_3))
        emit sigTvEventMouseRightPress();
    else if (input->isBtnRelease(ClInputEvent::eBUTTON_3))
        emit sigTvEventMouseRightRelase();
}

void TvDrawingView::focusInEvent(QFocusEvent* event)
{
    emit sigDrawingFocusIn();
    QQuickView::focusInEvent(event);
}

void TvDrawingView::focusOutEvent(QFocusEvent* event)
{
    QQuickView::focusOutEvent(event);
}

void TvDrawingView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // An auto-repeated Escape is consumed without a signal, so a held key signals once, and
        // Escape never reaches QQuickView.
        if (!event->isAutoRepeat())
            emit sigPressKeyEscape();
        return;
    }
    QQuickView::keyPressEvent(event);
}

void TvDrawingView::mouseMoveEvent(QMouseEvent* event)
{
    // Skipped while the left button is held, so dragging past an edge does not open a menu.
    if (!m_bLeftHeld) {
        const int x = roundedPos(event).x();
        if (x < kEdgeZone)
            emit sigMenuShowPos(eMENU_POS_LEFT);
        else if (x > m_iScreenWidth - kEdgeZone)
            emit sigMenuShowPos(eMENU_POS_RIGHT);
    }
    QQuickView::mouseMoveEvent(event);
}

void TvDrawingView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = roundedPos(event);
        // One shot: only the next left press places text, and the press still goes on to
        // QQuickView below.
        if (m_bTextPending) {
            // The press goes on to the page, which places the note.
            m_bTextPending = false;
            emit sigReqDialCmd(DialStates::text(DialStates::eMENU_HAND));
            emit sigReqSideRelaseCmd(QStringLiteral("text"));
        } else if (m_bAreaPending) {
            m_clSelectStart = QPointF(pos);
        }
        m_bLeftHeld = true;
        // Focus is claimed only for presses outside both edge zones.
        if (pos.x() >= kEdgeZone && pos.x() <= m_iScreenWidth - kEdgeZone)
            emit sigDrawingFocusIn();
    } else if (event->button() == Qt::RightButton) {
        // Returns before QQuickView, so a right press made while the left button is down never
        // reaches the page.
        if (m_bLeftHeld)
            return;
        emit sigTvEventMouseRightPress();
    }
    QQuickView::mousePressEvent(event);
}

// Orders the two corners and moves each side inward by kAreaInset. Example: start (10,20) and
// release (110,5) give left 10+kAreaInset, right 110-kAreaInset, top 5+kAreaInset and bottom
// 20-kAreaInset.
void TvDrawingView::finishAreaSelection(const QPoint& release)
{
    m_bAreaPending = false;
    const int sx = int(m_clSelectStart.x());
    const int sy = int(m_clSelectStart.y());
    const int rx = release.x();
    const int ry = release.y();
    const int left = sx < rx ? sx + kAreaInset : rx + kAreaInset;
    const int right = sx < rx ? rx - kAreaInset : sx - kAreaInset;
    const int top = sy < ry ? sy + kAreaInset : ry + kAreaInset;
    const int bottom = sy < ry ? ry - kAreaInset : sy - kAreaInset;
    m_clCaptureRect = QRect(QPoint(left, top), QPoint(right, bottom));
    emit sigSendCaptureAreaRect(m_clCaptureRect, getWindowID());
    emit sigReqSideRelaseCmd(QStringLiteral("capturearea"));
    emit sigReqDialCmd(DialStates::text(DialStates::eMENU_HAND));
}

void TvDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    // Handled before m_bLeftHeld is cleared below, so an area finishes on the release of its own
    // left press.
    if (event->button() == Qt::LeftButton && m_bAreaPending)
        finishAreaSelection(roundedPos(event));
    if (m_bObjectCheck)
        QTimer::singleShot(kObjectCheckMs, this, [this] { emit sigObjectCheck(); });
    if (event->button() == Qt::RightButton) {
        // Mirrors the press: a right release while the left button is held sends no signal and
        // does not reach QQuickView.
        if (m_bLeftHeld)
            return;
        emit sigTvEventMouseRightRelase();
    } else if (event->button() == Qt::LeftButton) {
        m_bLeftHeld = false;
    }
    QQuickView::mouseReleaseEvent(event);
}
