#include "ClWindowKeeper.h"

#include "ClWindowPlaces.h"
#include "ClX11Window.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QRegion>
#include <QScreen>

#include <cmath>

namespace {

// The part of the screen a shown window takes: its rectangle, less what its mask leaves out.
QRect takenBy(const QQuickView* pView, const QPoint& pos)
{
    const QRect whole(pos, ClWindowKeeper::sizeOf(pView));
    return pView->mask().isEmpty() ? whole : whole & pView->mask().translated(pos).boundingRect();
}

} // namespace

QSize ClWindowKeeper::sizeOf(const QQuickView* pView)
{
    const QQuickItem* root = pView->rootObject();
    return root ? QSizeF(root->width(), root->height()).toSize() : pView->size();
}

void ClWindowKeeper::setScreen(const QRect& screen)
{
    m_screen = screen;
    m_dScaleX = screen.width() / 1920.0;
    m_dScaleY = screen.height() / 1080.0;
}

int ClWindowKeeper::keptKind(const QObject* pWindow) const
{
    for (eWindow eKind : {AbsDialParts::eWIN_SIDE_MENU, AbsDialParts::eWIN_BOTTOM_MENU}) {
        if (pWindow && view(eKind) == pWindow)
            return eKind;
    }
    return -1;
}

// A menu's place is the one it is put back at; a later place is kept as the hub's, not undone.
void ClWindowKeeper::place(QQuickView* pView, const QPoint& pos)
{
    const int nKind = keptKind(pView);
    if (nKind >= 0) {
        m_places[nKind].pos = pos;
        m_places[nKind].placed = true;
    }
    pView->setPosition(pos);
}

bool ClWindowKeeper::watchesPlace(eWindow eKind) const
{
    const stPlace& kept = m_places[eKind];
    return kept.watching && kept.attempts < kMaxPlaceAttempts
        && !(kept.sinceExposed.isValid() && kept.sinceExposed.hasExpired(kPlaceWatchMs));
}

// A window manager may move a window it has just mapped: back inside the screen or, on a busy machine, to a place
// of its own with the top edge at 0. Watched from the first exposure after a showing, for a moment.
void ClWindowKeeper::keepPlace(int nKind)
{
    stPlace& kept = m_places[nKind];
    QQuickView* pView = view(eWindow(nKind));
    if (!kept.watching || !pView || !pView->isExposed())
        return;
    if (!kept.sinceExposed.isValid())
        kept.sinceExposed.start();
    if (kept.sinceExposed.hasExpired(kPlaceWatchMs)) {
        kept.watching = false;
        return;
    }
    if (pView->position() != kept.pos && kept.attempts < kMaxPlaceAttempts) {
        ++kept.attempts;
        pView->setPosition(kept.pos);
    }
}

// The board over the screen, the slide-show buttons at the bottom centre, the whiteboard bar's bottom edge on the
// screen's, the status icon in the corner.
void ClWindowKeeper::placeOnScreen()
{
    const QRect& r = m_screen;
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (QQuickView* board = view(AbsDialParts::eWIN_DRAWING))
        place(board, r.topLeft());
    if (QQuickView* centre = view(AbsDialParts::eWIN_BOTTOM_CENTER))
        place(centre, QPoint(int(x + w / 2 - h / 15.0), int(y + h - (h / 15.0 + 20) * m_dScaleX)));
    if (QQuickView* bar = view(AbsDialParts::eWIN_WB_BAR))
        place(bar, QPoint(x + w / 2 - bar->width() / 2, y + h - bar->height()));
    if (QQuickView* icon = view(AbsDialParts::eWIN_STATUS_ICON))
        place(icon, r.topLeft());
}

// At the screen's corner; only the column of buttons: the window's transparent margins neither hide nor catch
// anything. What lies above the buttons is no part of the window to the window manager either: GNOME keeps its
// hidden top bar's strip out of the work area, and would move a window reaching into it down and cut its foot.
void ClWindowKeeper::placeSideMenu()
{
    QQuickView* side = view(AbsDialParts::eWIN_SIDE_MENU);
    if (!side)
        return;
    place(side, m_screen.topLeft());
    const int h = m_screen.height();
    const int top = int((h / 15.0 + 5) * 2 - 30);
    side->setMask(QRegion(kSideButtonX, top, int(std::ceil(h / 15.0)), h - top));
    ClX11Window::setFrameExtents(side, 0, 0, top, 0);
}

// Its height is scaled already: its bottom edge on the screen's.
void ClWindowKeeper::placeBottomMenu()
{
    QQuickView* bottom = view(AbsDialParts::eWIN_BOTTOM_MENU);
    if (!bottom)
        return;
    const QRect& r = m_screen;
    place(bottom, QPoint(int(r.x() + r.height() / 15.0 + 15), r.y() + r.height() - sizeOf(bottom).height()));
}

// Centred at the bottom of the screen.
void ClWindowKeeper::placeCamControl()
{
    QQuickView* panel = view(AbsDialParts::eWIN_CAM_CONTROL);
    if (!panel)
        return;
    const QRect& r = m_screen;
    place(panel,
          QPoint(int(r.x() + (r.width() - m_dScaleX * panel->width()) * 0.5),
                 int(r.y() + r.height() - panel->height() * m_dScaleY)));
}

// Beside the side menu, centred on the screen's height but above the bottom row; before the side menu exists, at
// the screen's corner.
void ClWindowKeeper::placeCamSetting()
{
    QQuickView* panel = view(AbsDialParts::eWIN_CAM_SETTING);
    QQuickView* side = view(AbsDialParts::eWIN_SIDE_MENU);
    if (!panel)
        return;
    if (!side)
        return place(panel, m_screen.topLeft());
    const QRect& r = m_screen;
    const QSize size = sizeOf(panel);
    const int x = m_sideAtLeft() ? side->x() + sizeOf(side).width() : side->x() - size.width();
    const int y = side->y() + (r.height() - size.height()) / 2;
    const int lowest = bottomRowTop() - size.height();
    place(panel, clearPlace(panel, QPoint(x, qMax(workArea().y(), qMin(y, lowest)))));
}

// Beside the side menu, near its top.
void ClWindowKeeper::placeRecSetting()
{
    QQuickView* rec = view(AbsDialParts::eWIN_REC_SETTING);
    QQuickView* side = view(AbsDialParts::eWIN_SIDE_MENU);
    if (!rec || !side)
        return;
    const int x = m_sideAtLeft() ? side->x() + sizeOf(side).width() + 10 : side->x() - sizeOf(rec).width() - 10;
    place(rec, clearPlace(rec, QPoint(x, side->y() + 10)));
}

// With its corner at the dial's centre.
void ClWindowKeeper::placePcMenu()
{
    if (QQuickView* menu = view(AbsDialParts::eWIN_PC_MENU))
        place(menu, QPoint(m_dial->x() + m_dial->width() / 2, m_dial->y() + m_dial->height() / 2));
}

// Collapsed, its strip shows: as tall as the bar is scaled (unscaled before a screen is known). What hangs below
// the screen's edge then is no frame of it to the window manager, which would otherwise pull the whole bar up into
// the work area. A window manager that heeds it (mutter) keeps the frame where and as large as it is when this
// changes, the window growing or shrinking by the change: it is told first, then the whole window is asked for.
void ClWindowKeeper::placeWbBar(bool bOpen)
{
    QQuickView* bar = view(AbsDialParts::eWIN_WB_BAR);
    if (!bar)
        return;
    const QRect& r = m_screen;
    const int nPeek = int(kWbPeek * (m_dScaleX > 0 ? m_dScaleX : 1.0));
    const int y = bOpen ? r.y() + r.height() - bar->height() : r.y() + r.height() - nPeek;
    ClX11Window::setFrameExtents(bar, 0, 0, 0, bOpen ? 0 : qMax(0, bar->height() - nPeek));
    const QRect whole(r.x() + r.width() / 2 - bar->width() / 2, y, bar->width(), bar->height());
    place(bar, whole.topLeft());
    ClX11Window::requestGeometry(bar, whole);
}

// In the screen's bottom corner on the side menu's side, clear of the side menu and above the bottom row.
void ClWindowKeeper::placeDialAtRest()
{
    const QRect& r = m_screen;
    const QSize dial = sizeOf(m_dial);
    const QRect side = sideMenuRect();
    const bool bLeft = !view(AbsDialParts::eWIN_SIDE_MENU) || m_sideAtLeft();
    const int x = bLeft ? qMax(int(r.x() + 100 * m_dScaleX), side.x() + side.width())
                        : qMin(int(r.x() + r.width() - dial.width() - 100 * m_dScaleX), side.x() - dial.width());
    const int y = int(r.y() + r.height() - dial.height() - 100 * m_dScaleY);
    m_dial->setPosition(x, qMin(y, bottomRowTop() - dial.height()));
}

// Its window is its column of buttons, a screen height / 15 wide, with kSideButtonX on both sides.
QRect ClWindowKeeper::sideMenuRect() const
{
    if (const QQuickView* side = view(AbsDialParts::eWIN_SIDE_MENU))
        return QRect(side->position(), sizeOf(side));
    return QRect(m_screen.x(), m_screen.y(), qRound(m_screen.height() / 15.0 + 2 * kSideButtonX), m_screen.height());
}

// The bottom menu and the camera controls.
int ClWindowKeeper::bottomRowTop() const
{
    int y = m_screen.y() + m_screen.height();
    if (!view(AbsDialParts::eWIN_BOTTOM_MENU))
        y -= qRound(kBottomMenuHeight * m_dScaleY);
    for (eWindow eKind : {AbsDialParts::eWIN_BOTTOM_MENU, AbsDialParts::eWIN_CAM_CONTROL}) {
        if (const QQuickView* pView = view(eKind))
            y = qMin(y, pView->y());
    }
    return y;
}

QPoint ClWindowKeeper::clearPlace(const QQuickView* pView, const QPoint& wanted) const
{
    QList<QRect> taken;
    if (m_dial->isVisible())
        taken << takenBy(m_dial, m_dial->position());
    for (size_t i = 0; i < m_views.size(); ++i) {
        const QQuickView* other = m_views[i];
        if (other && other != pView && other->isVisible() && i != AbsDialParts::eWIN_DRAWING
            && i != AbsDialParts::eWIN_PC_MENU)
            taken << takenBy(other, other->position());
    }
    const QRect usable = workArea();
    const QRect above(usable.x(), usable.y(), usable.width(), bottomRowTop() - usable.y());
    return ClWindowPlaces::clearOf(above, sizeOf(pView), wanted, taken);
}

// The screen less what the desktop keeps for itself (GNOME's top bar, also while it is hidden).
QRect ClWindowKeeper::workArea() const
{
    const QScreen* screen = QGuiApplication::screenAt(m_screen.center());
    if (!screen || screen->geometry() != m_screen)
        return m_screen;
    return screen->availableGeometry();
}
