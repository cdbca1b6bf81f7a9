#include "ClWindowKeeper.h"

#include "ClStartupId.h"
#include "TvScreenView.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickView>
#include <QSignalBlocker>
#include <QWidget>

namespace {

// How the hub's windows look and stack: set-up A or only transparent and frameless, the focus never taken, kept
// above the board, put back where placed after the window manager's move. The PC-mode menu shows while the board
// is hidden, on the desktop.
struct stLook
{
    bool setUpA;
    bool noFocus;
    bool aboveBoard;
    bool keepsPlace = false;
};

stLook lookOf(AbsDialParts::eWindow eKind)
{
    switch (eKind) {
    case AbsDialParts::eWIN_DRAWING:
        return {false, false, false};
    case AbsDialParts::eWIN_WB_BAR:
    case AbsDialParts::eWIN_STATUS_ICON:
        return {true, true, true};
    case AbsDialParts::eWIN_SIDE_MENU:
    case AbsDialParts::eWIN_BOTTOM_MENU:
        return {true, true, true, true};
    case AbsDialParts::eWIN_BOTTOM_CENTER:
    case AbsDialParts::eWIN_CAM_CONTROL:
    case AbsDialParts::eWIN_CAM_SETTING:
        return {true, false, true};
    case AbsDialParts::eWIN_REC_SETTING:
        return {false, false, true};
    case AbsDialParts::eWIN_PC_MENU:
        break;
    }
    return {true, false, false};
}

} // namespace

ClWindowKeeper::ClWindowKeeper(QQuickView* pDial) : m_dial(pDial)
{
    m_dial->installEventFilter(this);
    m_boardBound.setSingleShot(true);
    connect(&m_boardBound, &QTimer::timeout, this, &ClWindowKeeper::boardDrawn);
}

ClWindowKeeper::~ClWindowKeeper()
{
    m_dial->removeEventFilter(this);
    for (QQuickView* pView : m_views) {
        if (pView)
            pView->removeEventFilter(this);
    }
}

void ClWindowKeeper::setUpA(QQuickView* pView)
{
    QSurfaceFormat format;
    format.setAlphaBufferSize(8);
    format.setRenderableType(QSurfaceFormat::OpenGL);
    pView->setFormat(format);
    pView->setColor(QColor(0, 0, 0, 0));
    pView->setClearBeforeRendering(true);
    pView->setSurfaceType(QSurface::OpenGLSurface);
    pView->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

// A utility window with the board as its transient parent: the window manager keeps it above the board in any
// layer the board is in (a focused full-screen board is above the windows kept on top), also when it has read a
// showing's state as gone; a window shown with a user time of 0 is not given the focus.
static void keepAbove(QQuickView* pView, QQuickView* pBoard)
{
    pView->setFlags(pView->flags() | Qt::Tool);
    pView->setTransientParent(pBoard);
    pView->setProperty("_q_showWithoutActivating", true);
}

void ClWindowKeeper::setUpDial()
{
    setUpA(m_dial);
    m_dial->setFlags(m_dial->flags() | Qt::WindowDoesNotAcceptFocus);
    if (QQuickView* board = view(AbsDialParts::eWIN_DRAWING))
        keepAbove(m_dial, board);
}

void ClWindowKeeper::adopt(eWindow eKind, QQuickView* pView)
{
    m_views[eKind] = pView;
    const stLook look = lookOf(eKind);
    if (look.setUpA) {
        setUpA(pView);
    } else {
        // Above the dial, which is on top too: the recording settings' open list may reach down over it.
        pView->setColor(Qt::transparent);
        pView->setFlags(look.aboveBoard ? Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint : Qt::FramelessWindowHint);
    }
    if (look.noFocus)
        pView->setFlags(pView->flags() | Qt::WindowDoesNotAcceptFocus);
    if (eKind == AbsDialParts::eWIN_DRAWING)
        pView->installEventFilter(this);
    else if (look.aboveBoard && view(AbsDialParts::eWIN_DRAWING))
        keepAbove(pView, view(AbsDialParts::eWIN_DRAWING));
    if (look.keepsPlace) {
        m_places[eKind] = stPlace();
        pView->installEventFilter(this);
        connect(pView, &QWindow::xChanged, this, [this, eKind] { keepPlace(eKind); });
        connect(pView, &QWindow::yChanged, this, [this, eKind] { keepPlace(eKind); });
    }
    if (auto* pMenu = qobject_cast<TvScreenView*>(pView)) {
        pMenu->setShowingAt([this, pView](const QPoint& pos) {
            place(pView, pos);
            show(pView);
        });
    }
}

// A dialog with the board as its transient parent: kept above the board as the utility windows are.
void ClWindowKeeper::adoptList(QWidget* pList)
{
    m_list = pList;
    pList->setWindowFlags(pList->windowFlags() | Qt::WindowStaysOnTopHint);
    pList->winId();
    if (QQuickView* board = view(AbsDialParts::eWIN_DRAWING))
        pList->windowHandle()->setTransientParent(board);
}

void ClWindowKeeper::showBoard()
{
    QQuickView* board = view(AbsDialParts::eWIN_DRAWING);
    if (!board || board->isVisible())
        return;
    m_boardComing = true;
    // A window manager reads whose transient a window is when it maps it: those still shown follow the board.
    for (QQuickView* above : m_views) {
        if (above && above->transientParent() == board && above->isVisible()) {
            above->hide();
            hold(above);
        }
    }
    if (m_dial->isVisible() && m_dial->transientParent() == board) {
        m_dial->hide();
        hold(m_dial);
    }
    if (m_list && m_list->isVisible()) {
        m_list->hide();
        hold(m_list);
    }
    // The first frame, not the mapping: a loaded desktop maps the board seconds before it has drawn it.
    waitForFrame(board, kBoardFrameMs);
    ClStartupId::carry(board);
    board->showFullScreen();
}

// The PC-mode menu shows on the desktop, without the board.
void ClWindowKeeper::show(QQuickView* pView)
{
    if (pView && m_boardComing && pView != view(AbsDialParts::eWIN_PC_MENU))
        hold(pView);
    else if (pView)
        showNow(pView);
}

void ClWindowKeeper::show(QWidget* pWidget)
{
    if (pWidget && m_boardComing)
        hold(pWidget);
    else if (pWidget)
        showNow(pWidget);
}

// The board hidden on its way to the screen: nothing waits for it any longer.
void ClWindowKeeper::hide(QQuickView* pView)
{
    m_held.removeAll(pView);
    if (pView && pView == view(AbsDialParts::eWIN_DRAWING))
        stopWaitingForBoard();
    if (pView)
        pView->hide();
}

void ClWindowKeeper::stopWaitingForBoard()
{
    m_boardComing = false;
    m_held.clear();
    disconnect(m_boardFrame);
    m_boardBound.stop();
}

void ClWindowKeeper::hideAll()
{
    QQuickView* board = view(AbsDialParts::eWIN_DRAWING);
    stopWaitingForBoard();
    if (m_list)
        m_list->hide();
    m_dial->hide();
    for (QQuickView* pView : m_views) {
        if (pView && pView != board)
            pView->hide();
    }
    if (board)
        board->hide();
}

void ClWindowKeeper::hold(QObject* pWindow)
{
    if (!m_held.contains(pWindow))
        m_held << pWindow;
}

// Shown, and above the windows shown before it: raised also when it was shown already. A menu placed by the keeper
// and mapped now is watched from the first exposure.
void ClWindowKeeper::showNow(QObject* pWindow)
{
    if (auto* pWidget = qobject_cast<QWidget*>(pWindow)) {
        pWidget->show();
        pWidget->raise();
    } else if (auto* pView = qobject_cast<QQuickView*>(pWindow)) {
        const int nKind = keptKind(pView);
        if (nKind >= 0 && m_places[nKind].placed && !pView->isVisible()) {
            stPlace& kept = m_places[nKind];
            kept.watching = true;
            kept.attempts = 0;
            kept.sinceExposed.invalidate();
        }
        pView->show();
        pView->raise();
    }
}

void ClWindowKeeper::boardDrawn()
{
    ++m_nFrameWait;
    disconnect(m_boardFrame);
    m_boardBound.stop();
    if (!m_boardComing)
        return;
    ClStartupId::complete();
    // The dial first, alone: a window's first showing holds the GUI thread until that window's first frame is on
    // the screen, and the dial is what the teacher waits for. The others follow once it has drawn.
    const bool bDialHeld = m_held.removeAll(m_dial) > 0;
    if (bDialHeld && !m_held.isEmpty()) {
        waitForFrame(m_dial, kDialFrameMs);
        showNow(m_dial);
        return;
    }
    m_boardComing = false;
    if (bDialHeld)
        showNow(m_dial);
    const QList<QPointer<QObject>> held = std::exchange(m_held, {});
    for (QObject* pWindow : held) {
        if (pWindow)
            showNow(pWindow);
    }
}

void ClWindowKeeper::waitForFrame(QQuickWindow* pWindow, int nBoundMs)
{
    disconnect(m_boardFrame);
    // Several frames may be queued from the render thread before the first is handled: only the first counts.
    const int nWait = ++m_nFrameWait;
    m_boardFrame = connect(
        pWindow, &QQuickWindow::frameSwapped, this,
        [this, nWait] {
            if (nWait == m_nFrameWait)
                boardDrawn();
        },
        Qt::QueuedConnection);
    m_boardBound.start(nBoundMs);
}

void ClWindowKeeper::setMenusShown(bool bShown)
{
    for (QQuickView* pView : {view(AbsDialParts::eWIN_SIDE_MENU), view(AbsDialParts::eWIN_BOTTOM_MENU), m_dial}) {
        if (bShown)
            show(pView);
        else
            hide(pView);
    }
}

void ClWindowKeeper::setDialMask(const QString& strPicture)
{
    const QImage picture(strPicture);
    QPixmap mask = QPixmap::fromImage(picture.createAlphaMask());
    if (m_dScaleX > 0)
        mask = mask.scaled(int(m_dScaleX * picture.width()), int(picture.height() * m_dScaleX), Qt::KeepAspectRatio,
                           Qt::FastTransformation);
    m_dial->setMask(QRegion(QBitmap(mask)));
}

void ClWindowKeeper::refold()
{
    if (m_showPending || !m_dial->isVisible())
        return;
    m_dial->hide();
    m_dial->show();
}

void ClWindowKeeper::dialEvent(QEvent* event)
{
    // A press on the dial while another program has the keyboard: the board takes it, as the dial cannot.
    if (event->type() == QEvent::MouseButtonPress && !QGuiApplication::focusWindow())
        giveBoardFocus();
    if (event->type() == QEvent::Show) {
        m_showPending = true;
        // Still exposed: hidden just now, and the window system reports the hide before the new exposure.
        m_unexposedSinceShow = !m_dial->isExposed();
    } else if (event->type() == QEvent::Expose) {
        if (!m_dial->isExposed())
            m_unexposedSinceShow = true;
        else if (m_unexposedSinceShow)
            m_showPending = false;
    }
}

bool ClWindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // A window being destroyed still reports its children leaving: it is no longer a view then.
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Expose && type != QEvent::FocusIn && type != QEvent::MouseButtonPress)
        return false;
    if (type == QEvent::Expose && keptKind(watched) >= 0) {
        keepPlace(keptKind(watched));
        return false;
    }
    if (watched == m_dial) {
        dialEvent(event);
        return false;
    }
    if (watched == view(AbsDialParts::eWIN_DRAWING) && event->type() == QEvent::FocusIn)
        return boardFocusIn(event);
    return false;
}

void ClWindowKeeper::menusShown()
{
    if (!m_menusShown.isValid())
        m_menusShown.start();
}

// The board's first focus is the desktop activating it at start, not the teacher. When it comes only after the
// menus are up (a slow start), the board takes it without reporting it, so the menus and panels the start-up
// just showed stay. Every later focus-in, and a first one before the menus, is reported. The focus given back by
// giveBoardFocus is taken the same way.
bool ClWindowKeeper::boardFocusIn(QEvent* event)
{
    if (m_focusGiven.isValid()) {
        const bool bGiven = !m_focusGiven.hasExpired(kGivenFocusMs);
        m_focusGiven.invalidate();
        if (bGiven)
            return takeFocusQuietly(event);
    }
    if (m_boardFocused)
        return false;
    m_boardFocused = true;
    if (!m_menusShown.isValid() || m_menusShown.hasExpired(kStartFocusMs))
        return false;
    return takeFocusQuietly(event);
}

bool ClWindowKeeper::takeFocusQuietly(QEvent* event)
{
    QQuickView* board = view(AbsDialParts::eWIN_DRAWING);
    const QSignalBlocker quiet(board);
    static_cast<QObject*>(board)->event(event);
    return true;
}

void ClWindowKeeper::giveBoardFocus()
{
    QQuickView* board = view(AbsDialParts::eWIN_DRAWING);
    if (!board || board->isActive() || !board->isVisible() || board->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    m_focusGiven.start();
    board->requestActivate();
}

void ClWindowKeeper::setBoardTakesFocus(bool bTakes)
{
    QQuickView* board = view(AbsDialParts::eWIN_DRAWING);
    if (!board)
        return;
    board->setFlags(bTakes ? board->flags() & ~Qt::WindowDoesNotAcceptFocus
                           : board->flags() | Qt::WindowDoesNotAcceptFocus);
    if (bTakes)
        giveBoardFocus();
}
