// The drawing window: edge zones, area rectangles, the right button while the left is held, the object check,
// shortcut codes, Esc, and the sticky-note placement.
#include "TvDrawingView.h"

#include "ClInputEventMac.h"
#include "ClShortcutEvent.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QML content that counts what reaches it, with the two root members the window connects to.
const char* const kContent = R"(
import QtQuick 2.10
Rectangle {
    width: 1920; height: 1080
    property int presses: 0
    property int releases: 0
    property int keys: 0
    property int checks: 0
    signal sigSelectHand(var bIsSelect)
    function slotObjectCheck() { checks += 1; sigSelectHand(checks % 2 === 1) }
    focus: true
    Keys.onPressed: keys += 1
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: parent.presses += 1
        onReleased: parent.releases += 1
    }
}
)";

// Builds the event with the window position as both local and scene position and the matching
// global one, and sends it directly, so the window has handled it by the time the call returns and
// a spy can be read on the next line.
void send(QWindow* w, QEvent::Type type, Qt::MouseButton button, QPointF pos, Qt::MouseButtons held)
{
    QMouseEvent ev(type, pos, pos, w->mapToGlobal(pos.toPoint()), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

} // namespace

// Each test builds its own drawing window, so no state carries over from one test to the next;
// only the QML file is shared.
class TstDrawingView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the counting page, written once in initTestCase inside m_dir and loaded by every
    // test that calls load().
    QString m_qml;

    // Loads the counting page, gives the window a 1920x1080 screen rectangle (the edge zones are
    // measured against it), then shows the window and waits until it is exposed so that events
    // reach the page.
    void load(TvDrawingView& view)
    {
        view.setSource(QUrl::fromLocalFile(m_qml));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.slotScreenInfo(QRect(0, 0, 1920, 1080));
        view.resize(1920, 1080);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Reads one of the page's counters (presses, releases, keys, checks) from the root item.
    int rootInt(TvDrawingView& view, const char* name) { return view.rootObject()->property(name).toInt(); }
    // A press's button state includes the button being pressed, so it is added to those already
    // held.
    void press(TvDrawingView& v, Qt::MouseButton b, QPointF p, Qt::MouseButtons held)
    {
        send(&v, QEvent::MouseButtonPress, b, p, held | b);
    }
    // A release's button state no longer includes the released button, so callers pass only the
    // buttons still held.
    void release(TvDrawingView& v, Qt::MouseButton b, QPointF p, Qt::MouseButtons held)
    {
        send(&v, QEvent::MouseButtonRelease, b, p, held);
    }
    // A move carries no button of its own; only the held state tells a drag from a hover.
    void move(TvDrawingView& v, QPointF p, Qt::MouseButtons held = Qt::NoButton)
    {
        send(&v, QEvent::MouseMove, Qt::NoButton, p, held);
    }

private slots:
    // Writes kContent to disk once, before any test loads it.
    void initTestCase()
    {
        qRegisterMetaType<WId>("WId"); // so that the spies keep the window argument
        QVERIFY(m_dir.isValid());
        m_qml = m_dir.filePath("content.qml");
        QFile f(m_qml);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kContent);
    }

    // Expected is the menu position the window reports (1 left, 2 right, 0 no signal). With a 1920
    // wide screen, x is rounded first: 49.4 becomes 49 and falls in the left zone, while 49.5
    // becomes 50 and is outside it. 1870 is outside the right zone; 1871 is inside it.
    void edgeZones_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected"); // 0 none
        QTest::newRow("49 left") << 49.0 << 1;
        QTest::newRow("49.4 rounds to 49") << 49.4 << 1;
        QTest::newRow("49.5 rounds to 50") << 49.5 << 0;
        QTest::newRow("50 none") << 50.0 << 0;
        QTest::newRow("1870 none") << 1870.0 << 0;
        QTest::newRow("1871 right") << 1871.0 << 2;
        QTest::newRow("0 left") << 0.0 << 1;
    }
    // A hover move at y = 500 with no button held must give at most one menu signal, carrying the
    // expected position.
    void edgeZones()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        TvDrawingView view;
        load(view);
        QSignalSpy menu(&view, &TvDrawingView::sigMenuShowPos);
        move(view, QPointF(x, 500));
        QCOMPARE(menu.count(), expected ? 1 : 0);
        if (expected)
            QCOMPARE(int(menu.at(0).at(0).value<eMENU_POS>()), expected);
    }

    // While the left button is held, the pointer reaching either edge opens no menu. A press
    // inside the left zone (x = 30) gives no focus signal, but a press at x = 500 gives one.
    void noMenuWhileLeftHeldAndBeforeScreenInfo()
    {
        TvDrawingView view;
        load(view);
        QSignalSpy menu(&view, &TvDrawingView::sigMenuShowPos);
        QSignalSpy focus(&view, &TvDrawingView::sigDrawingFocusIn);
        press(view, Qt::LeftButton, QPointF(30, 500), Qt::NoButton);
        QCOMPARE(focus.count(), 0); // inside the left zone
        move(view, QPointF(10, 500), Qt::LeftButton);
        move(view, QPointF(1910, 500), Qt::LeftButton);
        QCOMPARE(menu.count(), 0);
        release(view, Qt::LeftButton, QPointF(1910, 500), Qt::NoButton);
        press(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        QCOMPARE(focus.count(), 1);
        release(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);

        TvDrawingView fresh; // no screen rectangle yet: everything from x = 50 on is the right zone
        QSignalSpy right(&fresh, &TvDrawingView::sigMenuShowPos);
        // This window is neither loaded nor shown, and it has had no slotScreenInfo call, yet a
        // move at x = 60 still reports the right zone.
        move(fresh, QPointF(60, 10));
        QCOMPARE(right.count(), 1);
        QCOMPARE(int(right.at(0).at(0).value<eMENU_POS>()), 2);
    }

    // The expected rectangle is the drag, with corners ordered and rounded, pulled in by 10 on
    // every side. For example, 100,100 to 300,250 gives 110,110 to 290,240. Corners 99.5 and 300.4
    // round to 100 and 300. In "short", x spans only 100 to 115, so left becomes 110 and right
    // becomes 105, and the rectangle is left unnormalised.
    void areaRectangles_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRect>("expected");
        const QRect r(QPoint(110, 110), QPoint(290, 240));
        QTest::newRow("forwards") << QPointF(100, 100) << QPointF(300, 250) << r;
        QTest::newRow("backwards") << QPointF(300, 250) << QPointF(100, 100) << r;
        QTest::newRow("mixed") << QPointF(300, 100) << QPointF(100, 250) << r;
        QTest::newRow("rounded") << QPointF(99.5, 100.4) << QPointF(300.4, 249.6) << r;
        QTest::newRow("short") << QPointF(100, 100) << QPointF(115, 300) << QRect(QPoint(110, 110), QPoint(105, 290));
    }
    // The "capturearea" side command arms one selection. Nothing is sent while the left button
    // drags. The release sends the rectangle with window id 0, releases the side command and asks
    // the dial for "state_menu_hand".
    void areaRectangles()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QRect, expected);
        TvDrawingView view;
        load(view);
        QSignalSpy area(&view, &TvDrawingView::sigSendCaptureAreaRect);
        QSignalSpy side(&view, &TvDrawingView::sigReqSideRelaseCmd);
        QSignalSpy dial(&view, &TvDrawingView::sigReqDialCmd);
        // Arming must come before the press; a later press is not treated as the start of a
        // selection.
        view.slotRecvSideCmd("capturearea");
        press(view, Qt::LeftButton, from, Qt::NoButton);
        move(view, to, Qt::LeftButton);
        QCOMPARE(area.count(), 0);
        release(view, Qt::LeftButton, to, Qt::NoButton);
        QCOMPARE(area.count(), 1);
        const QRect got = area.at(0).at(0).toRect();
        QCOMPARE(got, expected);
        QCOMPARE(area.at(0).at(1).value<WId>(), WId(0));
        QCOMPARE(side.count(), 1);
        QCOMPARE(side.at(0).at(0).toString(), QString("capturearea"));
        QCOMPARE(dial.at(0).at(0).toString(), QString("state_menu_hand"));
        if (QTest::currentDataTag() == QByteArray("short"))
            QVERIFY(got.left() > got.right());
        // One selection per request.
        press(view, Qt::LeftButton, from, Qt::NoButton);
        release(view, Qt::LeftButton, to, Qt::NoButton);
        QCOMPARE(area.count(), 1);
    }

    // Both commands are armed, but the first press releases only "text" and still goes through to
    // the page.
    void textPlacementThenArea()
    {
        TvDrawingView view;
        load(view);
        QSignalSpy side(&view, &TvDrawingView::sigReqSideRelaseCmd);
        QSignalSpy dial(&view, &TvDrawingView::sigReqDialCmd);
        QSignalSpy area(&view, &TvDrawingView::sigSendCaptureAreaRect);
        view.slotRecvSideCmd("text");
        view.slotRecvSideCmd("capturearea");
        press(view, Qt::LeftButton, QPointF(400, 400), Qt::NoButton);
        QCOMPARE(side.count(), 1);
        QCOMPARE(side.at(0).at(0).toString(), QString("text"));
        QCOMPARE(dial.count(), 1);
        QCOMPARE(rootInt(view, "presses"), 1); // the press reaches the page, which places the note
        // The release still ends an area selection, measured from the start last recorded (none: 0, 0).
        release(view, Qt::LeftButton, QPointF(400, 400), Qt::NoButton);
        QCOMPARE(area.count(), 1);
        QCOMPARE(area.at(0).at(0).toRect(), QRect(QPoint(10, 10), QPoint(390, 390)));
    }

    // A right press and release made while the left button is down are neither reported nor passed
    // to the page. After the left button is released, a plain right click is both reported and
    // passed on.
    void rightButtonWhileLeftHeld()
    {
        TvDrawingView view;
        load(view);
        QSignalSpy rp(&view, &TvDrawingView::sigTvEventMouseRightPress);
        QSignalSpy rr(&view, &TvDrawingView::sigTvEventMouseRightRelase);
        press(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        press(view, Qt::RightButton, QPointF(500, 500), Qt::LeftButton);
        release(view, Qt::RightButton, QPointF(500, 500), Qt::LeftButton);
        QCOMPARE(rp.count(), 0);
        QCOMPARE(rr.count(), 0);
        QCOMPARE(rootInt(view, "presses"), 1);
        QCOMPARE(rootInt(view, "releases"), 0);
        release(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        QCOMPARE(rootInt(view, "releases"), 1);
        press(view, Qt::RightButton, QPointF(500, 500), Qt::NoButton);
        release(view, Qt::RightButton, QPointF(500, 500), Qt::NoButton);
        QCOMPARE(rp.count(), 1);
        QCOMPARE(rr.count(), 1);
        QCOMPARE(rootInt(view, "presses"), 2);
        QCOMPARE(rootInt(view, "releases"), 2);
    }

    // With "pen", a click leads to no object check within 250 ms. With "hand", the check does not
    // come on the release itself but at least 100 ms after the press.
    void objectCheck()
    {
        TvDrawingView view;
        load(view);
        QSignalSpy check(&view, &TvDrawingView::sigObjectCheck);
        QSignalSpy hand(&view, &TvDrawingView::sigSelectHand);
        view.slotRecvDialCmd("pen");
        press(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        release(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        QTest::qWait(250);
        QCOMPARE(check.count(), 0);
        view.slotRecvDialCmd("hand");
        QElapsedTimer clock;
        clock.start();
        press(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        release(view, Qt::LeftButton, QPointF(500, 500), Qt::NoButton);
        QCOMPARE(check.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(check.count(), 1, 30000);
        QVERIFY(clock.elapsed() >= 100);
        // The window's signal reaches main.qml's root, and its answer comes back as sigSelectHand.
        QCOMPARE(rootInt(view, "checks"), 1);
        // The page's slotObjectCheck answers checks % 2 === 1, so its first call gives true.
        QCOMPARE(hand.count(), 1);
        QCOMPARE(hand.at(0).at(0).toBool(), true);
        // With "picture", the right click and the lone middle release that follow bring the count
        // of checks from 1 to 3.
        view.slotRecvDialCmd("picture");
        press(view, Qt::RightButton, QPointF(500, 500), Qt::NoButton);
        release(view, Qt::RightButton, QPointF(500, 500), Qt::NoButton);
        release(view, Qt::MiddleButton, QPointF(500, 500), Qt::NoButton);
        QTRY_COMPARE(check.count(), 3);
    }

    // Needs no page or screen: the shortcut and pointer-report events are handled by the window
    // object itself.
    void shortcutsAndPointerReports()
    {
        TvDrawingView view;
        QSignalSpy shortcut(&view, &TvDrawingView::sigEventShutcut);
        QSignalSpy rp(&view, &TvDrawingView::sigTvEventMouseRightPress);
        QSignalSpy rr(&view, &TvDrawingView::sigTvEventMouseRightRelase);
        for (int code : {16, 17, 18, 0}) {
            ClShortcutEvent ev{ClShortcutEvent::eShortcut(code)};
            QCoreApplication::sendEvent(&view, &ev);
        }
        // Of the four codes sent, only two signals come out, and the second one carries code 16.
        QCOMPARE(shortcut.count(), 2);
        QCOMPARE(int(shortcut.at(1).at(0).value<ClShortcutEvent::eShortcut>()), 16);
        // One pointer report, with the number of right-press and right-release signals it must
        // produce.
        struct Report
        {
            unsigned short mask;
            ClInputEventMac::eMouseState state;
            int press;
            int release;
        };
        const Report reports[] = {
            {1, ClInputEventMac::eSTATE_PRESS, 0, 0}, // left: not reported
            {2, ClInputEventMac::eSTATE_PRESS, 1, 0}, {2, ClInputEventMac::eSTATE_RELEASE, 0, 1},
            {4, ClInputEventMac::eSTATE_PRESS, 1, 0}, {4, ClInputEventMac::eSTATE_RELEASE, 0, 1},
            {6, ClInputEventMac::eSTATE_MOVE, 0, 0},
        };
        for (const Report& r : reports) {
            // The spies are cleared for each report, so every expected count applies to that
            // single event.
            rp.clear();
            rr.clear();
            ClInputEventMac ev(QPoint(10, 10), r.mask, r.state);
            QCoreApplication::sendEvent(&view, &ev);
            QCOMPARE(rp.count(), r.press);
            QCOMPARE(rr.count(), r.release);
        }
    }

    // Escape is signalled once, its auto-repeat is ignored, and Escape is not passed on to the
    // page, whose key counter stays at 0. Another key does reach the page's key handler.
    void escapeAndKeys()
    {
        TvDrawingView view;
        load(view);
        QSignalSpy esc(&view, &TvDrawingView::sigPressKeyEscape);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(&view, &first);
        QCoreApplication::sendEvent(&view, &repeat);
        QCOMPARE(esc.count(), 1);
        QCOMPARE(rootInt(view, "keys"), 0);
        QCoreApplication::sendEvent(&view, &other);
        QCOMPARE(rootInt(view, "keys"), 1);
    }

    // A focus-in event is enough to signal focus, even on a window that was never loaded or shown.
    void focusIn()
    {
        TvDrawingView view;
        QSignalSpy focus(&view, &TvDrawingView::sigDrawingFocusIn);
        QFocusEvent ev(QEvent::FocusIn);
        QCoreApplication::sendEvent(&view, &ev);
        QCOMPARE(focus.count(), 1);
    }
};

// Creates the application the windows need, then runs every private slot in declaration order.
QTEST_MAIN(TstDrawingView)
#include "tst_drawingview.moc"
