/*
 * Keeps a mutex-guarded snapshot of the screens and the pointer, converted from Qt's top-left,
 * y-down global geometry into coordinates measured from the primary screen's bottom-left corner
 * with y growing upward. A timer refreshes it on the owning thread. The input thread reads it
 * through snapshot() and reports its own cursor moves through noteMove(). Each of those moves is
 * carried out later by slotMoveCursor(), and a counter of moves still on their way stops refreshes
 * from overwriting the noted pointer with the cursor's old position.
 */
#include "ClInputScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Pointer refresh while no move of ours is on its way.
constexpr int kRefreshMs = 50;

// Invalid rect: the default-constructed screen comes back without bValid being set. Example with
// primary (0,0,1920,1080) and second (1920,0,1280,1024): nLeft 1920, nBottom 1080-1024 = 56,
// nRight 3199, nTop 1079.
stInputScreen screenFrom(const QRect& rect, const QRect& primary)
{
    stInputScreen screen;
    if (!rect.isValid())
        return screen;
    screen.bValid = true;
    screen.nLeft = rect.x() - primary.x();
    screen.nBottom = (primary.y() + primary.height()) - (rect.y() + rect.height());
    screen.nRight = screen.nLeft + rect.width() - 1;
    screen.nTop = screen.nBottom + rect.height() - 1;
    return screen;
}

// Flips y against the primary screen's bottom edge, so (100,80) on primary (0,0,1920,1080) becomes
// (100,1000).
QPointF pointerFrom(QPoint clPos, const QRect& primary)
{
    return QPointF(clPos.x() - primary.x(), (primary.y() + primary.height()) - clPos.y());
}

} // namespace

ClInputScreens::ClInputScreens(QObject* parent) : QObject(parent)
{
    // Refreshes once before the timer starts, so snapshot() holds real geometry from construction
    // on.
    slotRefresh();
    connect(&m_timer, &QTimer::timeout, this, &ClInputScreens::slotRefresh);
    m_timer.start(kRefreshMs);
}

stInputScreens ClInputScreens::fromGeometry(const QRect& primary, const QRect& second, QPoint clPointer)
{
    stInputScreens screens;
    screens.screen1 = screenFrom(primary, primary);
    screens.screen2 = screenFrom(second, primary);
    screens.clPointer = pointerFrom(clPointer, primary);
    screens.clOrigin = primary.topLeft();
    return screens;
}

stInputScreens ClInputScreens::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_snapshot;
}

void ClInputScreens::noteMove(QPoint clPos)
{
    // The count is raised before the pointer is written, so a refresh that runs between the two
    // steps already keeps the pointer instead of replacing it.
    ++m_nPendingMoves;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_snapshot.clPointer = pointerFrom(clPos, m_primary);
}

void ClInputScreens::slotMoveCursor(QPoint clPos)
{
    QCursor::setPos(clPos);
    // Lowered only after the cursor really moved, so the next refresh reads QCursor::pos() at the
    // new place.
    --m_nPendingMoves;
}

void ClInputScreens::slotRefresh()
{
    QRect primary;
    QRect second;
    QPoint clPointer;
    // Without a QGuiApplication no screen or cursor can be queried: both rects stay empty (so both
    // screens come out invalid) and the pointer stays (0,0).
    const bool bGui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (bGui) {
        const QScreen* pPrimary = QGuiApplication::primaryScreen();
        if (pPrimary)
            primary = pPrimary->geometry();
        // Only the first non-primary screen in Qt's list is taken as the second screen; any others
        // are ignored.
        for (const QScreen* pScreen : QGuiApplication::screens()) {
            if (pScreen != pPrimary) {
                second = pScreen->geometry();
                break;
            }
        }
        clPointer = QCursor::pos();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const QPointF clKeep = m_snapshot.clPointer;
    // Written under the same lock as the snapshot because noteMove reads m_primary from the input
    // thread.
    m_primary = primary;
    m_snapshot = fromGeometry(primary, second, clPointer);
    // A move of the input thread still on its way: the cursor is not there yet, its position is.
    if (m_nPendingMoves.load() != 0)
        m_snapshot.clPointer = clKeep;
}
