#ifndef CLPLACEKEEPER_H
#define CLPLACEKEEPER_H

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

class QWindow;

// Keeps a window at the place its owner chose: a window manager on a loaded machine may map a window at a place
// of its own (the screen's corner) and move it there seconds late. Each time the window shows, a move away within
// a moment of its first exposure is undone, a few times at most. A window moved while a button is held in it
// (dragged by the user) is left where it goes: the place is the user's from then on. A press alone (a button of
// the window pressed) changes nothing. GUI thread only; the keeper lives as long as the window.
class ClPlaceKeeper : public QObject
{
    Q_OBJECT
public:
    // Moves pWindow to pos and keeps it there from now on, through every later showing, until the next place.
    static void place(QWindow* pWindow, const QPoint& pos);
    // Where pWindow was placed and is kept; its position when it is not kept.
    static QPoint placeOf(const QWindow* pWindow);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    explicit ClPlaceKeeper(QWindow* pWindow);
    void putBack();

    static constexpr int kMaxAttempts = 3;
    static constexpr int kWatchMs = 5000;
    QWindow* m_window;
    QPoint m_pos;
    bool m_kept = false;
    bool m_held = false;   // a button is held in the window
    QElapsedTimer m_shown; // since the first exposure of this showing; invalid while hidden
    int m_attempts = 0;
};

#endif // CLPLACEKEEPER_H
