// A window the hub places is put back when something else (a window manager mapping it) moves it away just after
// it shows, on every showing; a press alone changes nothing, a drag hands the place to the user.
#include "ClPlaceKeeper.h"

#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

// The y of every move a window gets, in order.
class MoveLog : public QObject
{
public:
    explicit MoveLog(QWindow* w) { w->installEventFilter(this); }
    QList<int> ys;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Move)
            ys << static_cast<QMoveEvent*>(e)->pos().y();
        return false;
    }
};

// A small window placed at (300, 200) and shown.
bool showPlaced(QWindow& w)
{
    w.resize(100, 50);
    ClPlaceKeeper::place(&w, QPoint(300, 200));
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

class TstPlaceKeeper : public QObject
{
    Q_OBJECT
private slots:
    void movedAwayAfterShowingComesBack()
    {
        QWindow w;
        w.resize(100, 50);
        ClPlaceKeeper::place(&w, QPoint(300, 200));
        QCOMPARE(ClPlaceKeeper::placeOf(&w), QPoint(300, 200));
        for (int showing = 0; showing < 2; ++showing) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.setPosition(0, 0);
            QTRY_COMPARE(w.position(), QPoint(300, 200));
            w.hide();
        }
        // A new place is kept from then on.
        ClPlaceKeeper::place(&w, QPoint(10, 20));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setPosition(0, 0);
        QTRY_COMPARE(w.position(), QPoint(10, 20));
    }

    // A button of the window pressed (the camera control bar's zoom): the place is still kept at the next
    // showing.
    void aPressAloneKeepsThePlace()
    {
        QWindow w;
        QVERIFY(showPlaced(w));
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        w.hide();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setPosition(0, 0);
        QTRY_COMPARE(w.position(), QPoint(300, 200));
        QCOMPARE(ClPlaceKeeper::placeOf(&w), QPoint(300, 200));
    }

    // Moved while a button is held in it: the user drags it, and its place is where it went.
    void aDragHandsThePlaceToTheUser()
    {
        QWindow w;
        QVERIFY(showPlaced(w));
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        w.setPosition(40, 60);
        QTRY_COMPARE(ClPlaceKeeper::placeOf(&w), QPoint(40, 60));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(w.position(), QPoint(40, 60));
    }

    // Moved away again and again: put back three times, then left where it was moved last.
    void aWindowThatKeepsBeingMovedIsLeftAfterAFewTries()
    {
        QWindow w;
        QVERIFY(showPlaced(w));
        MoveLog moves(&w);
        for (int i = 1; i <= 10; ++i) {
            w.setPosition(0, i);
            // The move reached the window (a put-back, if any, comes with it).
            QTRY_COMPARE(int(moves.ys.size() - moves.ys.count(200)), i);
        }
        QTRY_COMPARE(w.position().y(), 10);
        QCOMPARE(moves.ys.count(200), 3);
    }
};

QTEST_MAIN(TstPlaceKeeper)
#include "tst_placekeeper.moc"
