#include "ClToolTip.h"

#include "ClTvImage.h"
#include "TextFloor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QToolTip>

#include <QVector>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

// What the item draws, in screen coordinates: a picture's opaque pixels, else the whole item.
QRegion drawnOnScreen(QQuickItem* item)
{
    const QPointF scene = item->mapToScene(QPointF(0, 0));
    const QPoint at = item->window()->mapToGlobal(scene.toPoint());
    const auto* picture = qobject_cast<const ClTvImage*>(item);
    const QRegion drawn = picture ? picture->opaqueRegion() : QRegion();
    if (!drawn.isEmpty())
        return drawn.translated(at);
    return QRegion(QRect(at, QSize(qRound(item->width()), qRound(item->height()))));
}

// The pixels between two rectangles, as the crow flies; 0 where they touch or overlap.
double gapBetween(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1});
    const int dy = std::max({0, a.top() - b.bottom() - 1, b.top() - a.bottom() - 1});
    return std::hypot(dx, dy);
}

double gapBetween(const QRect& tip, const QRegion& shape)
{
    double gap = std::numeric_limits<double>::max();
    for (const QRect& part : shape)
        gap = std::min(gap, gapBetween(tip, part));
    return gap;
}

qint64 areaWithin(const QRegion& region, const QRect& r)
{
    qint64 area = 0;
    for (const QRect& part : region.intersected(r))
        area += qint64(part.width()) * part.height();
    return area;
}

struct stPlace
{
    QRect tip;
    int off; // from the tip's middle to the button's middle, along the button's side
};

// The places beside the button, stepped away from it and along each of its sides (the tip's middle within the
// button's span there), slid into the screen.
QVector<stPlace> placesBeside(const QSize& tip, const QRect& b, const QRect& screen)
{
    constexpr int kStep = 3;
    const int w = tip.width();
    const int h = tip.height();
    const QPoint c = b.center();
    QVector<stPlace> places;
    for (int d = ClToolTip::kGap; d <= ClToolTip::kNear; d += kStep) {
        for (int y = b.top(); y <= b.bottom(); y += kStep) {
            for (const int x : {b.left() - d - w, b.right() + 1 + d}) {
                const QRect placed = slideInto(QRect(x, y - h / 2, w, h), screen, Qt::Vertical);
                places.append({placed, std::abs(placed.center().y() - c.y())});
            }
        }
        for (int x = b.left(); x <= b.right(); x += kStep) {
            for (const int y : {b.top() - d - h, b.bottom() + 1 + d}) {
                const QRect placed = slideInto(QRect(x - w / 2, y, w, h), screen, Qt::Horizontal);
                places.append({placed, std::abs(placed.center().x() - c.x())});
            }
        }
    }
    return places;
}

// The old rule, where nothing near the button fits: beside the window, then beside the area, then over it.
QRect placeBesideWindow(const QSize& tip, const QRect& area, const QRect& window, const QRect& screen,
                        const QRegion& others)
{
    const QPoint c = area.center();
    const int w = tip.width();
    const int h = tip.height();
    const int g = ClToolTip::kGap;
    for (const bool bClear : {true, false}) {
        if (!bClear && others.isEmpty())
            break;
        for (const QRect& bounds : {window, area}) {
            std::array<stSide, 4> sides{{
                {c.x() - bounds.left(), QRect(bounds.left() - g - w, c.y() - h / 2, w, h), Qt::Vertical},
                {bounds.right() - c.x(), QRect(bounds.right() + 1 + g, c.y() - h / 2, w, h), Qt::Vertical},
                {c.y() - bounds.top(), QRect(c.x() - w / 2, bounds.top() - g - h, w, h), Qt::Horizontal},
                {bounds.bottom() - c.y(), QRect(c.x() - w / 2, bounds.bottom() + 1 + g, w, h), Qt::Horizontal},
            }};
            std::stable_sort(sides.begin(), sides.end(),
                             [](const stSide& a, const stSide& b) { return a.distance < b.distance; });
            for (const stSide& side : sides) {
                const QRect placed = slideInto(side.tip, screen, side.free);
                if (screen.contains(placed) && (!bClear || !others.intersects(placed.adjusted(-g, -g, g, g))))
                    return placed;
            }
        }
    }
    return slideInto(slideInto(QRect(c.x() - w / 2, c.y() - h / 2, w, h), screen, Qt::Horizontal), screen,
                     Qt::Vertical);
}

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

QRect ClToolTip::placeTip(const QSize& tip, const QRegion& button, const QRegion& window, const QRect& screen,
                          const QRegion& others)
{
    // A pixel of another window covered outweighs all of the own window; a pixel further from the button weighs
    // as much as a few pixels of the own window covered, a pixel off the button's middle much less.
    constexpr double kPerOtherPixel = 1e6;
    constexpr double kPerPixelAway = 6;
    constexpr double kPerPixelOff = 0.5;
    const QRect bounds = button.boundingRect();
    QRect best;
    double bestCost = std::numeric_limits<double>::max();
    for (const stPlace& place : placesBeside(tip, bounds, screen)) {
        const QRect& r = place.tip;
        const double gap = gapBetween(r, button);
        if (!screen.contains(r) || gap > kNear || button.intersects(r))
            continue;
        const qint64 overOthers = areaWithin(others, r.adjusted(-kGap, -kGap, kGap, kGap));
        const double cost = kPerOtherPixel * double(overOthers) + double(areaWithin(window, r)) + kPerPixelAway * gap
            + kPerPixelOff * place.off;
        if (cost < bestCost) {
            bestCost = cost;
            best = r;
        }
    }
    if (!best.isNull())
        return best;
    return placeBesideWindow(tip, bounds, window.boundingRect(), screen, others);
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
    const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRegion shown = window->mask().isEmpty() ? QRegion(frame) : window->mask().translated(frame.topLeft());
    const QRect screen = window->screen() ? window->screen()->geometry() : frame;
    m_label->setGeometry(placeTip(m_label->size(), drawnOnScreen(m_area), shown, screen, otherWindows(window, screen)));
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
