#ifndef CLWINDOWPLACES_H
#define CLWINDOWPLACES_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes on the screen: plain geometry, no windows.
namespace ClWindowPlaces {

// The place nearest to wanted for a window of the size that lies inside bounds and shares no pixel with any of
// the taken rectangles; wanted itself when there is no such place.
QPoint clearOf(const QRect& bounds, const QSize& size, const QPoint& wanted, const QList<QRect>& taken);

} // namespace ClWindowPlaces

#endif // CLWINDOWPLACES_H
