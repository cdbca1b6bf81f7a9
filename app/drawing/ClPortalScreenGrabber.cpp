/*
 * Serves the two portal paths: a single picture comes from a running cast's newest frame when
 * there is one, else from a screenshot of the whole desktop; series go to the cast by ticket. Both
 * end in cut(), which maps a part in the viewer screen's coordinates onto a picture that may cover
 * more of the desktop in finer pixels. The layout is shared with the cast, so both agree on where
 * the viewer's monitor lies.
 */
#include "ClPortalScreenGrabber.h"

#include "ClPortalRequest.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

// The desktop area a screenshot covers; with no monitors it stays null and cut() uses the
// picture's own area.
QRect bounds(const QList<QRect>& screens)
{
    QRect all;
    for (const QRect& r : screens)
        all |= r;
    return all;
}

} // namespace

// m_layout is declared before m_cast, so it is built before being copied in; bus is copied into
// the cast before it is moved into the screenshot.
ClPortalScreenGrabber::ClPortalScreenGrabber(QDBusConnection bus, Timeouts timeouts)
    : m_layout(&ClPortalScreenGrabber::screensOf)
    , m_cast(bus, timeouts, m_layout)
    , m_shot(std::move(bus), timeouts)
{
}

bool ClPortalScreenGrabber::isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

QString ClPortalScreenGrabber::parentWindow(QWindow* on)
{
    return ClPortalRequest::parentWindow(on);
}

ClPortalScreenGrabber::Screens ClPortalScreenGrabber::screensOf(QWindow* on)
{
    Screens screens;
    // A window without a screen falls back to the primary screen; with none at all the layout
    // stays empty.
    QScreen* viewer = on && on->screen() ? on->screen() : QGuiApplication::primaryScreen();
    if (!viewer)
        return screens;
    screens.viewer = viewer->geometry();
    for (QScreen* s : viewer->virtualSiblings())
        screens.all << s->geometry();
    return screens;
}

QPixmap ClPortalScreenGrabber::cut(const QImage& full, const QRect& shown, const QRect& screen, const QRect& part)
{
    if (full.isNull() || part.width() <= 0 || part.height() <= 0)
        return QPixmap();
    // The picture is in the desktop's pixels, which may be finer than its coordinates.
    const QRect area = shown.isValid() ? shown : full.rect();
    const QRect viewer = screen.isValid() ? screen : area;
    // Example: a 3840x2160 picture of a 1920x1080 area gives sx = sy = 2; part 100,50 100x40 on a
    // viewer at the area's origin becomes 200,100 200x80, then is scaled back to 100x40.
    const qreal sx = qreal(full.width()) / area.width();
    const qreal sy = qreal(full.height()) / area.height();
    const QPoint at = viewer.topLeft() - area.topLeft() + part.topLeft();
    // Clipped to the picture, so a part reaching past the monitor yields a smaller cut, stretched
    // to the part's size below.
    const QRect wanted =
        QRect(qRound(at.x() * sx), qRound(at.y() * sy), qRound(part.width() * sx), qRound(part.height() * sy))
        & full.rect();
    if (wanted.isEmpty())
        return QPixmap();
    QImage picture = wanted == full.rect() ? full : full.copy(wanted);
    if (picture.size() != part.size())
        picture = picture.scaled(part.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(picture);
}

void ClPortalScreenGrabber::setActiveCheck(std::function<bool()> active)
{
    m_shot.setActiveCheck(std::move(active));
}

void ClPortalScreenGrabber::setScreenLayout(ScreenLayout layout)
{
    // The screenshot's cut and the cast's monitor check both take the new layout.
    m_layout = layout;
    m_cast.setScreenLayout(std::move(layout));
}

QPixmap ClPortalScreenGrabber::grab(QWindow*, WId, int x, int y, int w, int h)
{
    // The cast shows only the viewer's monitor, so area and screen are one rect and the offset is
    // the part's own; with no stream the picture is null and so is the result.
    return cut(m_cast.newest(), m_cast.screen(), m_cast.screen(), QRect(x, y, w, h));
}

QPixmap ClPortalScreenGrabber::grabFrame(QWindow* on, WId wid, int x, int y, int w, int h)
{
    // Only series reset the idle time; a single grab() does not.
    m_cast.keepRunning();
    return grab(on, wid, x, y, w, h);
}

void ClPortalScreenGrabber::grabLater(QWindow* on, WId wid, const QRect& part, PictureDone done)
{
    // A running screen cast already shows the screen: no question.
    const QPixmap frame = grab(on, wid, part.x(), part.y(), part.width(), part.height());
    if (!frame.isNull())
        return done(frame, eGRABBED);
    // The screenshot shows the whole desktop: the viewer's monitor is cut from it.
    const QPointer<QWindow> window = on;
    m_shot.take(on, [this, window, part, done = std::move(done)](const QImage& desktop, eOutcome outcome) {
        if (outcome != eGRABBED)
            return done(QPixmap(), outcome);
        // Read when the answer comes, so monitors changed meanwhile are taken as they then are.
        const Screens screens = m_layout(window);
        done(cut(desktop, bounds(screens.all), screens.viewer, part), outcome);
    });
}

AbsScreenGrabber::Ticket ClPortalScreenGrabber::prepareFrames(QWindow* on, ReadyDone ready)
{
    return m_cast.prepare(on, std::move(ready));
}

void ClPortalScreenGrabber::release(Ticket ticket)
{
    m_cast.release(ticket);
}

bool ClPortalScreenGrabber::refused() const
{
    return m_cast.refused();
}
