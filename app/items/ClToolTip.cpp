#include "ClToolTip.h"

#include "TextFloor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

// Moves the rectangle along one axis so that it lies inside the screen on that axis, where it fits.
QRect slideInto(QRect r, const QRect& screen, Qt::Orientation axis)
{
    if (axis == Qt::Horizontal) {
        r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() + 1 - r.width())));
    } else {
        r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() + 1 - r.height())));
    }
    return r;
}

struct stSide
{
    int distance;         // from the area's centre to this side of the bounds
    QRect tip;            // the tip beside that side, centred on the area
    Qt::Orientation free; // the axis along which the tip may slide
};

} // namespace

ClToolTip::ClToolTip(QObject* parent) : QObject(parent)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &ClToolTip::showNow);
    m_warm.setSingleShot(true);
    m_warm.setInterval(kWarmMs);
}

ClToolTip::~ClToolTip() = default;

QRect ClToolTip::placeTip(const QSize& tip, const QRect& area, const QRect& window, const QRect& screen,
                          const QRegion& others)
{
    const QPoint c = area.center();
    const int w = tip.width();
    const int h = tip.height();
    for (const bool bClear : {true, false}) {
        if (!bClear && others.isEmpty())
            break;
        for (const QRect& bounds : {window, area}) {
            std::array<stSide, 4> sides{{
                {c.x() - bounds.left(), QRect(bounds.left() - kGap - w, c.y() - h / 2, w, h), Qt::Vertical},
                {bounds.right() - c.x(), QRect(bounds.right() + 1 + kGap, c.y() - h / 2, w, h), Qt::Vertical},
                {c.y() - bounds.top(), QRect(c.x() - w / 2, bounds.top() - kGap - h, w, h), Qt::Horizontal},
                {bounds.bottom() - c.y(), QRect(c.x() - w / 2, bounds.bottom() + 1 + kGap, w, h), Qt::Horizontal},
            }};
            std::stable_sort(sides.begin(), sides.end(),
                             [](const stSide& a, const stSide& b) { return a.distance < b.distance; });
            for (const stSide& side : sides) {
                const QRect placed = slideInto(side.tip, screen, side.free);
                // A tip keeps its gap from the other windows too.
                const QRect kept = placed.adjusted(-kGap, -kGap, kGap, kGap);
                if (screen.contains(placed) && (!bClear || !others.intersects(kept)))
                    return placed;
            }
        }
    }
    // A tip larger than every free place: over the area, inside the screen as far as it fits.
    return slideInto(slideInto(QRect(c.x() - w / 2, c.y() - h / 2, w, h), screen, Qt::Horizontal), screen,
                     Qt::Vertical);
}

QRegion ClToolTip::otherWindows(const QWindow* window, const QRect& screen)
{
    QRegion shown;
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other == window || !other->isVisible() || other->type() == Qt::ToolTip || other->type() == Qt::Popup)
            continue;
        const QRect g = other->geometry();
        if (g.contains(screen))
            continue;
        shown += other->mask().isEmpty() ? QRegion(g) : other->mask().translated(g.topLeft()) & g;
    }
    return shown;
}

void ClToolTip::request(QQuickItem* area, const QString& text)
{
    if (!area || text.isEmpty()) {
        withdraw(m_area);
        return;
    }
    const bool shown = shownTip() != nullptr;
    if (area == m_area && text == m_text && (shown || m_delay.isActive()))
        return;
    if (area != m_area) {
        disconnect(m_areaGone);
        m_areaGone = connect(area, &QObject::destroyed, this, [this] {
            m_delay.stop();
            hideNow();
        });
    }
    m_area = area;
    m_text = text;
    // Moving from one button to the next while a tip shows, or just after, changes it at once.
    if (shown || m_warm.isActive())
        showNow();
    else
        m_delay.start();
}

void ClToolTip::withdraw(QQuickItem* area)
{
    if (area != m_area)
        return;
    m_delay.stop();
    m_area = nullptr;
    hideNow();
}

QWidget* ClToolTip::shownTip() const
{
    return m_label && m_label->isVisible() ? m_label.get() : nullptr;
}

void ClToolTip::showNow()
{
    QQuickWindow* window = m_area ? m_area->window() : nullptr;
    // The tip is a widget: a program without widgets (QGuiApplication only) shows none.
    if (!window || !window->isVisible() || !m_area->isVisible() || !qobject_cast<QApplication*>(qApp)) {
        hideNow();
        return;
    }
    if (!m_label) {
        m_label = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_label->setObjectName(QStringLiteral("pxgToolTip"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setPalette(QToolTip::palette());
        QFont font = QToolTip::font();
        font.setPixelSize(kTextFloorPx);
        m_label->setFont(font);
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setAutoFillBackground(true);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setMargin(4);
    }
    m_label->setText(m_text);
    m_label->adjustSize();
    const QRectF local = m_area->mapRectToScene(QRectF(0, 0, m_area->width(), m_area->height()));
    const QRect area(window->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect screen = window->screen() ? window->screen()->geometry() : frame;
    m_label->setGeometry(placeTip(m_label->size(), area, frame, screen, otherWindows(window, screen)));
    if (m_window != window) {
        disconnect(m_windowHidden);
        m_window = window;
        m_windowHidden = connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                withdraw(m_area);
        });
    }
    m_label->show();
    m_label->raise();
}

void ClToolTip::hideNow()
{
    if (!shownTip())
        return;
    m_label->hide();
    m_warm.start();
}
