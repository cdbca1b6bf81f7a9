// The window keeper on a real X server with a window manager (openbox): the board over the whole screen in its
// full-screen state, the windows above it kept above it when it has the focus, shown only once it is on the screen,
// none of them taking the focus; the desktop's start-up id carried by the board and ended once it shows. And where a
// panel goes when its own place would cover another window, and which parts of a window are no frame of it.
#include "ClStartupId.h"
#include "ClWindowKeeper.h"
#include "ClWindowPlaces.h"
#include "X11Stacking.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// A property of a window, or of the root window for id 0.
QString xprop(WId id, const char* property)
{
    QProcess p;
    const QStringList which =
        id ? QStringList{QStringLiteral("-id"), QString::number(id)} : QStringList{QStringLiteral("-root")};
    p.start(QStringLiteral("xprop"), which + QStringList{QString::fromLatin1(property)});
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// The window that has the keyboard, as the window manager says.
WId activeWindow()
{
    const QString out = xprop(0, "_NET_ACTIVE_WINDOW");
    const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    const QRegularExpressionMatch m = id.match(out);
    return m.hasMatch() ? WId(m.captured().toULongLong(nullptr, 16)) : 0;
}

// The first shown window of a class, 0 for none.
WId shownWindowOf(const QString& windowClass)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass});
    p.waitForFinished(10000);
    return WId(QString::fromLatin1(p.readAllStandardOutput()).section('\n', 0, 0).toULongLong());
}

// The start-up notification messages sent to the root window, put together from their pieces.
class StartupListener
{
public:
    StartupListener() : m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_change_window_attributes(m_c, screen->root, XCB_CW_EVENT_MASK, mask);
        m_begin = atom("_NET_STARTUP_INFO_BEGIN");
        m_more = atom("_NET_STARTUP_INFO");
        xcb_flush(m_c);
    }
    ~StartupListener() { xcb_disconnect(m_c); }
    StartupListener(const StartupListener&) = delete;
    StartupListener& operator=(const StartupListener&) = delete;

    QStringList messages()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                if (m->type == m_begin)
                    m_part.clear();
                if (m->type == m_begin || m->type == m_more) {
                    m_part.append(reinterpret_cast<const char*>(m->data.data8), 20);
                    const int end = m_part.indexOf('\0');
                    if (end >= 0) {
                        m_done << QString::fromUtf8(m_part.left(end));
                        m_part.clear();
                    }
                }
            }
            std::free(e);
        }
        return m_done;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr), &std::free);
        return reply ? reply->atom : 0;
    }

    xcb_connection_t* m_c;
    xcb_atom_t m_begin = 0;
    xcb_atom_t m_more = 0;
    QByteArray m_part;
    QStringList m_done;
};

} // namespace

// Calls back on each event of one type a window receives, before the window handles it.
class EventLog : public QObject
{
public:
    EventLog(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : m_watched(watched)
        , m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }
    ~EventLog() override { m_watched->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QObject* m_watched;
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

class TstWindowKeeper : public QObject
{
    Q_OBJECT

private slots:
    void clearPlaces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QList<QRect>>("taken");
        QTest::addColumn<QPoint>("place");
        const QRect dial(100, 680, 300, 300);
        const QRect side(5, 0, 92, 1080);
        // Clear already: kept.
        QTest::newRow("clear") << QSize(720, 680) << QPoint(97, 0) << QList<QRect>{dial, side} << QPoint(97, 0);
        // Over the dial beside the side menu: up, where it touches the dial, nearer than beside the dial.
        QTest::newRow("over the dial") << QSize(720, 680) << QPoint(97, 200) << QList<QRect>{dial, side}
                                       << QPoint(97, 0);
        // Too tall to go above the dial: beside it.
        QTest::newRow("beside the dial") << QSize(400, 900) << QPoint(97, 50) << QList<QRect>{dial, side}
                                         << QPoint(400, 50);
        // Nowhere free inside the bounds: its own place.
        QTest::newRow("no room") << QSize(1800, 900) << QPoint(97, 50) << QList<QRect>{dial, side} << QPoint(97, 50);
        // Touching edges do not overlap.
        QTest::newRow("edge to edge") << QSize(100, 100) << QPoint(400, 680) << QList<QRect>{dial} << QPoint(400, 680);
    }
    void clearPlaces()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, wanted);
        QFETCH(QList<QRect>, taken);
        QFETCH(QPoint, place);
        const QRect bounds(0, 0, 1920, 998);
        const QPoint got = ClWindowPlaces::clearOf(bounds, size, wanted, taken);
        QCOMPARE(got, place);
        if (got != wanted) {
            QVERIFY(bounds.contains(QRect(got, size)));
            for (const QRect& t : taken)
                QVERIFY(!t.intersects(QRect(got, size)));
        }
    }

    void removeMessageQuotes_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("plain") << QByteArray("gnome-shell-1-host-viewer-2_TIME345")
                               << QByteArray("remove: ID=gnome-shell-1-host-viewer-2_TIME345");
        QTest::newRow("space, quote, backslash") << QByteArray("a b\"c\\d") << QByteArray("remove: ID=a\\ b\\\"c\\\\d");
    }
    void removeMessageQuotes()
    {
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, message);
        QCOMPARE(ClStartupId::removeMessage(id), message);
    }

    // What the window manager is told is no frame of the side menu (the part above its buttons) and of the
    // collapsed whiteboard bar (the part below the screen's edge), which it reads as four 32-bit numbers: left,
    // right, top, bottom. Taken back once the bar is open.
    void framesLeftOut()
    {
        QQuickView dial;
        ClWindowKeeper keeper(&dial);
        QQuickView side;
        side.resize(92, 1080);
        keeper.adopt(AbsDialParts::eWIN_SIDE_MENU, &side);
        QQuickView bar;
        bar.resize(826, 260);
        keeper.adopt(AbsDialParts::eWIN_WB_BAR, &bar);
        keeper.setScreen(QRect(0, 0, 1920, 1080));
        const QString extents = QStringLiteral("_GTK_FRAME_EXTENTS(CARDINAL) = %1, %2, %3, %4");
        keeper.placeSideMenu();
        QCOMPARE(xprop(side.winId(), "_GTK_FRAME_EXTENTS"), extents.arg(0).arg(0).arg(124).arg(0));
        keeper.placeWbBar(false);
        QCOMPARE(xprop(bar.winId(), "_GTK_FRAME_EXTENTS"), extents.arg(0).arg(0).arg(0).arg(260 - 60));
        QCOMPARE(bar.position(), QPoint(547, 1080 - 60));
        keeper.placeWbBar(true);
        QCOMPARE(xprop(bar.winId(), "_GTK_FRAME_EXTENTS"), extents.arg(0).arg(0).arg(0).arg(0));
    }

    // The board and a window above it, as the hub makes them; the window's showing asked for before the board's.
    void boardFirstAndKeptBelow()
    {
        qputenv("DESKTOP_STARTUP_ID", "pxg-test-start_TIME0");
        ClStartupId::take();
        QVERIFY(qEnvironmentVariableIsEmpty("DESKTOP_STARTUP_ID"));
        StartupListener listener;

        QQuickView dial;
        ClWindowKeeper keeper(&dial);
        QQuickView board;
        board.resize(400, 300);
        keeper.adopt(AbsDialParts::eWIN_DRAWING, &board);
        keeper.setUpDial();
        dial.resize(300, 300);
        QQuickView control;
        control.resize(200, 80);
        keeper.adopt(AbsDialParts::eWIN_CAM_CONTROL, &control);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        keeper.setScreen(screen);
        keeper.placeOnScreen();
        dial.setPosition(100, 100);
        control.setPosition(300, 600);
        QVERIFY(control.flags().testFlag(Qt::Tool));
        QCOMPARE(control.transientParent(), &board);

        // Asked for before the board: it waits for the board to be on the screen.
        keeper.holdForBoard();
        keeper.show(&dial);
        keeper.show(&control);
        QVERIFY(!dial.isVisible());
        keeper.showBoard();
        QVERIFY(board.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&board, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(dial.isExposed() && control.isExposed(), 20000);

        // The board covers the screen in its full-screen state, carries the start-up id, and the start is over.
        QTRY_COMPARE_WITH_TIMEOUT(board.geometry(), screen, 20000);
        QVERIFY(xprop(board.winId(), "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")));
        QCOMPARE(xprop(board.winId(), "_NET_STARTUP_ID"),
                 QStringLiteral("_NET_STARTUP_ID(UTF8_STRING) = \"pxg-test-start_TIME0\""));
        QTRY_VERIFY_WITH_TIMEOUT(listener.messages().contains(QStringLiteral("remove: ID=pxg-test-start_TIME0")),
                                 20000);
        QVERIFY(ClStartupId::id().isEmpty());

        // The windows above it are utility windows it is the transient parent of; the board has the focus and
        // they lie above it all the same (openbox raises a focused full-screen window above the windows on top).
        for (QQuickView* above : {&dial, &control}) {
            QVERIFY(xprop(above->winId(), "_NET_WM_WINDOW_TYPE").contains(QLatin1String("UTILITY")));
            QVERIFY(xprop(above->winId(), "WM_TRANSIENT_FOR").contains(QString::number(board.winId(), 16)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(board.isActive(), 20000);
        auto aboveBoard = [&] {
            const QList<WId> order = stackingOrder();
            return order.indexOf(dial.winId()) > order.indexOf(board.winId())
                && order.indexOf(control.winId()) > order.indexOf(board.winId()) && order.indexOf(board.winId()) >= 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(aboveBoard(), 20000);

        // Shown again and again (a fold), and after the board has been hidden and shown: still above it, the
        // board keeps the focus.
        for (int fold = 0; fold < 3; ++fold) {
            keeper.refold();
            QTRY_VERIFY_WITH_TIMEOUT(dial.isExposed(), 20000);
        }
        control.hide();
        keeper.show(&control);
        QTRY_VERIFY_WITH_TIMEOUT(control.isExposed(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(aboveBoard(), 20000);
        QVERIFY(board.isActive());
        // Hidden and shown again (PC mode and back) while the windows above it stay: they follow it.
        board.hide();
        keeper.showBoard();
        QVERIFY(!control.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&board, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(board.geometry(), screen, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(aboveBoard(), 20000);
    }

    // At start the windows above the board wait for its first frame, not for its mapping: a loaded desktop maps
    // the board seconds before it is drawn. The dial comes first and alone; the others wait for its first frame,
    // since a window's first showing holds the GUI thread until that window is drawn. Several board frames queued
    // before the first is handled release nothing more.
    void aboveWaitsForTheBoardsFirstFrame()
    {
        QQuickView dial;
        ClWindowKeeper keeper(&dial);
        QQuickView board;
        board.resize(400, 300);
        keeper.adopt(AbsDialParts::eWIN_DRAWING, &board);
        keeper.setUpDial();
        dial.resize(300, 300);
        QQuickView control;
        control.resize(200, 80);
        keeper.adopt(AbsDialParts::eWIN_CAM_CONTROL, &control);
        keeper.setScreen(QGuiApplication::primaryScreen()->geometry());
        // What happened, in the order the GUI thread saw it.
        QStringList seen;
        EventLog boardLog(&board, QEvent::Expose, [&] {
            if (board.isExposed())
                seen << QStringLiteral("board mapped");
        });
        EventLog dialLog(&dial, QEvent::Show, [&] { seen << QStringLiteral("dial shown"); });
        EventLog controlLog(&control, QEvent::Show, [&] { seen << QStringLiteral("control shown"); });
        // Frames still queued when the test ends go with it.
        QObject frames;
        connect(
            &board, &QQuickWindow::frameSwapped, &frames, [&] { seen << QStringLiteral("board drawn"); },
            Qt::QueuedConnection);
        connect(
            &dial, &QQuickWindow::frameSwapped, &frames, [&] { seen << QStringLiteral("dial drawn"); },
            Qt::QueuedConnection);
        keeper.holdForBoard();
        keeper.show(&dial);
        keeper.show(&control);
        keeper.showBoard();
        // The board drawing frame after frame meanwhile.
        QTimer redraw;
        connect(&redraw, &QTimer::timeout, &board, &QQuickWindow::update);
        redraw.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(dial.isExposed() && control.isExposed(), 20000);
        seen.removeDuplicates();
        QCOMPARE(seen.mid(0, 5),
                 (QStringList{"board mapped", "board drawn", "dial shown", "dial drawn", "control shown"}));
    }

    // Another program has the keyboard: a press on the dial, which takes no focus itself, gives it to the board,
    // so that Esc and the viewer's keys reach the viewer.
    void dialPressFocusesBoard()
    {
        QQuickView dial;
        ClWindowKeeper keeper(&dial);
        QQuickView board;
        keeper.adopt(AbsDialParts::eWIN_DRAWING, &board);
        keeper.setUpDial();
        dial.resize(300, 300);
        dial.setColor(Qt::darkGreen);
        keeper.setScreen(QGuiApplication::primaryScreen()->geometry());
        keeper.placeOnScreen();
        dial.setPosition(100, 100);
        keeper.showBoard();
        keeper.show(&dial);
        QTRY_VERIFY_WITH_TIMEOUT(board.isActive() && dial.isExposed(), 20000);

        QProcess other;
        other.start(
            QStringLiteral("xmessage"),
            {QStringLiteral("-geometry"), QStringLiteral("400x120+900+500"), QStringLiteral("another program")});
        QVERIFY(other.waitForStarted());
        struct Ender
        {
            QProcess& p;
            ~Ender()
            {
                p.kill();
                p.waitForFinished();
            }
        } ender{other};
        WId otherId = 0;
        QTRY_VERIFY_WITH_TIMEOUT((otherId = shownWindowOf(QStringLiteral("Xmessage"))) != 0, 20000);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(otherId)});
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == otherId, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::focusWindow(), 20000);

        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("mousemove"), QStringLiteral("250"), QStringLiteral("250"),
                                    QStringLiteral("click"), QStringLiteral("1")}),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == board.winId(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(board.isActive(), 20000);
    }
};

QTEST_MAIN(TstWindowKeeper)
#include "tst_windowkeeper.moc"
