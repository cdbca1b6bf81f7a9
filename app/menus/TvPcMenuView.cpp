/*
 * Lets the PC-mode menu be dragged: a press records the local point, each move shifts the window
 * by how far the pointer left that point, and a release clears it. Every event still reaches
 * QQuickView, so the QML buttons keep working.
 */
#include "TvPcMenuView.h"

#include <QMouseEvent>

TvPcMenuView::TvPcMenuView(QWindow* parent) : TvScreenView(parent) {}

QPoint TvPcMenuView::posAtDialCentre(const QRect& dial)
{
    return QPoint(dial.x() + dial.width() / 2, dial.y() + dial.height() / 2);
}

void TvPcMenuView::slotClose(QQuickCloseEvent* event)
{
    Q_UNUSED(event)
    close();
}

void TvPcMenuView::mousePressEvent(QMouseEvent* event)
{
    m_ptPress = event->localPos().toPoint();
    QQuickView::mousePressEvent(event);
}

void TvPcMenuView::mouseMoveEvent(QMouseEvent* event)
{
    // A press at the window's very corner (0, 0) does not drag.
    if (!m_ptPress.isNull())
        setPosition(position() + event->localPos().toPoint() - m_ptPress);
    QQuickView::mouseMoveEvent(event);
}

void TvPcMenuView::mouseReleaseEvent(QMouseEvent* event)
{
    // mouseMoveEvent tests isNull, so this reset stops dragging after release.
    m_ptPress = QPoint(0, 0);
    QQuickView::mouseReleaseEvent(event);
}
