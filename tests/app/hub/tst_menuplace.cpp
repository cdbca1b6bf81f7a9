// The side and bottom menus slide in through the window keeper under a window manager that moves every window it
// maps to the screen's corner (tests/fixtures/x11/pxg-extents-wm --corner-on-map), as one on a busy machine places
// a window by its own rule: the keeper puts the menu back where it placed it, once for that move, on each showing.
// A later place of the hub's stands, and so does a move once the moment after mapping has passed.
//   pxg-x11 -- tst_menuplace
#include "ClWindowKeeper.h"
#include "TvBottomMenuView.h"
#include "TvMenuView.h"
#include "X11Look.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The places a window is given at the X server from now on, as a client of the test's own hears of them.
class XMoves
{
public:
    explicit XMoves(WId id) : m_c(xcb_connect(nullptr, nullptr)), m_id(xcb_window_t(id))
    {
        const uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_change_window_attributes(m_c, m_id, XCB_CW_EVENT_MASK, mask);
        xcb_flush(m_c);
    }
    ~XMoves() { xcb_disconnect(m_c); }
    XMoves(const XMoves&) = delete;
    XMoves& operator=(const XMoves&) = delete;

    // Each new place once, in order.
    QList<QPoint> moves()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                const QPoint at(c->x, c->y);
                if (c->window == m_id && (m_moves.isEmpty() || m_moves.last() != at))
                    m_moves << at;
            }
            std::free(e);
        }
        return m_moves;
    }
    void clear()
    {
        moves();
        m_moves.clear();
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_id;
    QList<QPoint> m_moves;
};

} // namespace

class TstMenuPlace : public QObject
{
    Q_OBJECT

    QProcess m_wm;

private slots:
    void initTestCase() { startExtentsWm(m_wm, QStringLiteral(PXG_EXTENTS_WM), {QStringLiteral("--corner-on-map")}); }

    void cleanupTestCase()
    {
        m_wm.terminate();
        m_wm.waitForFinished(10000);
    }

    // Each step awaited at the window manager, then the window as the X server has it and as the toolkit knows it.
    void putBack()
    {
        QQuickView dial;
        ClWindowKeeper keeper(&dial);
        QQuickView board;
        keeper.adopt(AbsDialParts::eWIN_DRAWING, &board);
        TvMenuView side;
        side.resize(92, 1080);
        TvBottomMenuView bottom;
        bottom.resize(231, 82);
        keeper.adopt(AbsDialParts::eWIN_SIDE_MENU, &side);
        keeper.adopt(AbsDialParts::eWIN_BOTTOM_MENU, &bottom);
        const QRect screen(0, 0, 1920, 1080);
        keeper.setScreen(screen);
        side.slotScreenInfo(screen);
        bottom.slotScreenInfo(screen);
        keeper.placeSideMenu();
        keeper.placeBottomMenu();
        XLook x;
        XMoves sideMoves(side.winId());
        XMoves bottomMoves(bottom.winId());
        // The window manager is done with every request the toolkit has sent, and the toolkit has heard back.
        auto settled = [&x] {
            QCoreApplication::processEvents();
            const bool bDone = x.windowManagerDone(20000);
            QCoreApplication::processEvents();
            return bDone;
        };
        const QPoint corner(0, 0);

        // Slid in at the right: moved to the corner as it is mapped, and put back once.
        const QPoint right(TvMenuView::rightX(screen), 0);
        side.slotMenuShowPos(eMENU_POS_RIGHT);
        QTRY_VERIFY_WITH_TIMEOUT(side.isExposed(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(sideMoves.moves(), (QList<QPoint>{right, corner, right}), 20000);
        QVERIFY(settled());
        QCOMPARE(x.geometry(side.winId()).topLeft(), right);
        QCOMPARE(sideMoves.moves().size(), 3);
        QCOMPARE(side.position(), right);

        // The bottom menu likewise, its top edge too.
        bottomMoves.clear();
        const QPoint bottomLeft(TvBottomMenuView::leftX(screen), 998);
        bottom.slotMenuShowPos(eMENU_POS_LEFT);
        QTRY_COMPARE_WITH_TIMEOUT(bottomMoves.moves(), (QList<QPoint>{bottomLeft, corner, bottomLeft}), 20000);
        QVERIFY(settled());
        QCOMPARE(x.geometry(bottom.winId()).topLeft(), bottomLeft);
        QCOMPARE(bottom.position(), bottomLeft);

        // Slid to the other edge while shown, within the moment after mapping: the new place stands.
        const QPoint left(TvMenuView::leftX(screen), 0);
        side.slotMenuShowPos(eMENU_POS_LEFT);
        QTRY_COMPARE_WITH_TIMEOUT(side.position(), left, 20000);
        QVERIFY(settled());
        QCOMPARE(x.geometry(side.winId()).topLeft(), left);
        QCOMPARE(side.position(), left);
        QCOMPARE(sideMoves.moves().last(), left);

        // Moved by another client once the moment has passed: left where it goes.
        QTRY_VERIFY_WITH_TIMEOUT(!keeper.watchesPlace(AbsDialParts::eWIN_SIDE_MENU), 20000);
        const QPoint elsewhere(300, 40);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("windowmove"), QString::number(side.winId()),
                                    QString::number(elsewhere.x()), QString::number(elsewhere.y())}),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(side.position(), elsewhere, 20000);
        QVERIFY(settled());
        QCOMPARE(x.geometry(side.winId()).topLeft(), elsewhere);
        QCOMPARE(side.position(), elsewhere);

        // Hidden and slid in again (only x changes): mapped anew, moved to the corner and put back again.
        sideMoves.clear();
        side.slotMenuHide();
        side.slotMenuShowPos(eMENU_POS_RIGHT);
        const QPoint rightAgain(right.x(), elsewhere.y());
        QTRY_COMPARE_WITH_TIMEOUT(sideMoves.moves(), (QList<QPoint>{rightAgain, corner, rightAgain}), 20000);
        QVERIFY(settled());
        QCOMPARE(x.geometry(side.winId()).topLeft(), rightAgain);
        QTRY_COMPARE_WITH_TIMEOUT(side.position(), rightAgain, 20000);
    }
};

QTEST_MAIN(TstMenuPlace)
#include "tst_menuplace.moc"
