#ifndef CLWINDOWKEEPER_H
#define CLWINDOWKEEPER_H

#include "AbsDialParts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <array>
#include <functional>

class QQuickView;
class QQuickWindow;
class QWidget;

// Where the viewer's windows are, which lies above which, and which has the focus. The board (drawing window)
// covers its screen in the window's full-screen state; every other window of the hub but the PC-mode menu is a
// utility window kept above it (its transient parent), and none takes the focus when it shows. While the board is
// on its way to the screen the windows above it wait for it: a desktop gives the focus to a new window only when
// no window kept on top covers it. The places are those the hub's set-up gives each window, reckoned when the
// window is placed; a panel takes the free place nearest to its own where its own would cover another window.
// GUI thread only.
class ClWindowKeeper : public QObject
{
    Q_OBJECT

public:
    using eWindow = AbsDialParts::eWindow;
    // The side menu's buttons: this far from its window's left edge, a screen height / 15 wide.
    static constexpr int kSideButtonX = 10;
    // The collapsed whiteboard bar's strip, in design units.
    static constexpr int kWbPeek = 60;
    // The bottom menu's height, in design units.
    static constexpr int kBottomMenuHeight = 81;
    // How long after the menus come up the board's first focus still counts as the desktop's, not the teacher's.
    static constexpr int kStartFocusMs = 20000;
    // How long the focus given back to the board is awaited as its own, not the teacher's.
    static constexpr int kGivenFocusMs = 2000;
    // The longest the windows above the board wait for its first frame at start.
    static constexpr int kBoardFrameMs = 10000;
    // The longest the others wait for the dial's first frame after the board's.
    static constexpr int kDialFrameMs = 1000;
    // A menu moved by the window manager just after mapping is put back this many times at most, within this long
    // of its first exposure (a loaded machine's window manager may move it seconds late).
    static constexpr int kMaxPlaceAttempts = 3;
    static constexpr int kPlaceWatchMs = 5000;

    explicit ClWindowKeeper(QQuickView* pDial);
    // Stops watching the dial and the board.
    ~ClWindowKeeper() override;

    // Set-up A: an alpha buffer, OpenGL, transparent and cleared, frameless and on top.
    static void setUpA(QQuickView* pView);
    // The dial's set-up: A, no focus, above the board.
    void setUpDial();
    // A window the hub made, its source set: set up for its kind and kept from now on. The board comes first. A
    // menu that slides in at a screen edge is placed and shown by the keeper.
    void adopt(eWindow eKind, QQuickView* pView);
    // The camera list, a widget window that asks to be shown: kept above the board as the others are, and shown
    // through the keeper. After the board.
    void adoptList(QWidget* pList);
    // Whether the side menu was last placed at the left screen edge.
    void setSideAtLeft(std::function<bool()> atLeft) { m_sideAtLeft = std::move(atLeft); }
    void setScreen(const QRect& screen);

    // From now until the board has drawn its first frame the windows above it wait for it (the start-up).
    void holdForBoard() { m_boardComing = true; }
    // Shows the board over the whole screen, carrying the start-up id; the windows above it follow once it has drawn
    // its first frame, or after kBoardFrameMs.
    void showBoard();
    // Shows a window now, or once the board has drawn when it is on its way: in the order asked, each above those
    // shown before it.
    void show(QQuickView* pView);
    void show(QWidget* pWidget);
    // Hides a window, and forgets a showing of it still waiting for the board.
    void hide(QQuickView* pView);
    // At exit: every window hidden, those above the board before it, so that none is left alone on the desktop
    // while the program ends.
    void hideAll();
    // The dial hidden and shown again, unless a showing of it is still under way: a window manager that read the
    // hide only after mapping the dial of that showing would withdraw the dial for good. A hidden dial (PC mode, the
    // content browser) stays hidden.
    void refold();

    // The places of the hub's set-up.
    void placeOnScreen();
    void placeSideMenu();
    void placeBottomMenu();
    void placeCamControl();
    void placeCamSetting();
    void placeRecSetting();
    void placePcMenu();
    void placeWbBar(bool bOpen);
    // Also before the side and bottom menus are made: clear of where they will come.
    void placeDialAtRest();

    // Whether a window manager's move of the menu of the kind would still be put back (tests).
    bool watchesPlace(eWindow eKind) const;
    // The window of the kind; null before it is made.
    QQuickView* window(eWindow eKind) const { return m_views[eKind]; }
    // The side menu, the bottom menu and the dial shown, or hidden (the content browser, the scroll picture).
    void setMenusShown(bool bShown);
    // The dial's shape: the picture's alpha, scaled by the screen's width when a screen is known.
    void setDialMask(const QString& strPicture);

    // The menus are up: the board's first focus from now on is the desktop's activation.
    void menusShown();
    // The keyboard (Esc) reaches the board again; the dial and the menus stay as they are. A press on the dial while
    // another program has the keyboard does the same.
    void giveBoardFocus();
    // Whether the board takes the focus (not while a recording runs). Taking it again, it is given the focus,
    // which it could not take back meanwhile from wherever it went.
    void setBoardTakesFocus(bool bTakes);

    // A window's size as its QML root gives it: a view takes its root's new size only on a later turn of the
    // event loop, so a window sized by the screen just now still has its old size.
    static QSize sizeOf(const QQuickView* pView);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a menu was placed, and whether a move by the window manager after its last showing is still put back.
    struct stPlace
    {
        QPoint pos;
        bool placed = false;
        bool watching = false;
        int attempts = 0;
        QElapsedTimer sinceExposed;
    };

    QQuickView* view(eWindow eKind) const { return m_views[eKind]; }
    // The kind of a window kept at its place, or -1.
    int keptKind(const QObject* pWindow) const;
    void place(QQuickView* pView, const QPoint& pos);
    // The window manager has moved or exposed a menu: put back where it was placed, while watched.
    void keepPlace(int nKind);
    // The board has drawn its first frame (or its bound has passed): the dial follows, then the other windows
    // above it once the dial has drawn too.
    void boardDrawn();
    // boardDrawn once the window has drawn its next frame, or after the bound.
    void waitForFrame(QQuickWindow* pWindow, int nBoundMs);
    void stopWaitingForBoard();
    void hold(QObject* pWindow);
    void showNow(QObject* pWindow);
    void dialEvent(QEvent* event);
    bool boardFocusIn(QEvent* event);
    bool takeFocusQuietly(QEvent* event);
    // The side menu's rectangle; before it is made, where it will come: at the screen's left edge.
    QRect sideMenuRect() const;
    // The top of the row of windows along the screen's bottom edge, the bottom menu's also before it is made.
    int bottomRowTop() const;
    QRect workArea() const;
    // The free place nearest to wanted above the bottom row, clear of the other windows shown.
    QPoint clearPlace(const QQuickView* pView, const QPoint& wanted) const;

    QQuickView* m_dial;
    std::array<QPointer<QQuickView>, AbsDialParts::eWIN_PC_MENU + 1> m_views;
    std::array<stPlace, AbsDialParts::eWIN_PC_MENU + 1> m_places;
    std::function<bool()> m_sideAtLeft = [] { return true; };
    QRect m_screen;
    double m_dScaleX = 0;
    double m_dScaleY = 0;
    QPointer<QWidget> m_list;
    // Windows and widgets waiting for the board, in the order asked.
    QList<QPointer<QObject>> m_held;
    // Set until the board and then the dial have drawn: showings are held meanwhile.
    bool m_boardComing = false;
    QMetaObject::Connection m_boardFrame;
    int m_nFrameWait = 0;
    QTimer m_boardBound;
    // From a showing until the window system has shown the dial; an exposure reported from before a hide in
    // between does not end it.
    bool m_showPending = false;
    bool m_unexposedSinceShow = false;
    bool m_boardFocused = false;
    QElapsedTimer m_menusShown;
    QElapsedTimer m_focusGiven;
};

#endif // CLWINDOWKEEPER_H
