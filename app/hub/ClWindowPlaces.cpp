/*
 * Finds a place for a window of a given size inside bounds that overlaps none of the taken
 * rectangles, as near as possible to the wanted point; ClWindowKeeper uses it for its panels.
 */
#include "ClWindowPlaces.h"

#include <limits>

namespace ClWindowPlaces {

namespace {

bool isClear(const QRect& r, const QList<QRect>& taken)
{
    for (const QRect& t : taken) {
        if (t.intersects(r))
            return false;
    }
    return true;
}

} // namespace

QPoint clearOf(const QRect& bounds, const QSize& size, const QPoint& wanted, const QList<QRect>& taken)
{
    if (isClear(QRect(wanted, size), taken))
        return wanted;
    // A free place nearest to the wanted one touches a taken rectangle or the bounds on each axis, or keeps the
    // wanted coordinate.
    QList<int> xs{wanted.x(), bounds.left(), bounds.right() + 1 - size.width()};
    QList<int> ys{wanted.y(), bounds.top(), bounds.bottom() + 1 - size.height()};
    for (const QRect& t : taken) {
        // These are the places just right of and just left of each taken rectangle. For a
        // rectangle spanning x 30 to 49 and a width of 20, they are 50 and 10, and a window at 10
        // ends at 29.
        xs << t.right() + 1 << t.left() - size.width();
        ys << t.bottom() + 1 << t.top() - size.height();
    }
    QPoint best = wanted;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (int x : xs) {
        for (int y : ys) {
            const QRect r(QPoint(x, y), size);
            const qint64 dx = x - wanted.x();
            const qint64 dy = y - wanted.y();
            // The squared distance is kept in qint64 so that screen-sized offsets cannot overflow
            // int. Strict < keeps the first of equally near places, and wanted comes first in both
            // lists. If no candidate fits, best stays at wanted.
            const qint64 distance = dx * dx + dy * dy;
            if (distance < bestDistance && bounds.contains(r) && isClear(r, taken)) {
                best = r.topLeft();
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace ClWindowPlaces
