// A window the hub places is put back when something else (a window manager mapping it) moves it away just after
// it shows, on every showing, until a press in it hands the place to the user.
#include "ClPlaceKeeper.h"

#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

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

    void aPressHandsThePlaceToTheUser()
    {
        QWindow w;
        w.resize(100, 50);
        ClPlaceKeeper::place(&w, QPoint(300, 200));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        w.setPosition(40, 60);
        QTest::qWait(100);
        QCOMPARE(w.position(), QPoint(40, 60));
        QCOMPARE(ClPlaceKeeper::placeOf(&w), QPoint(40, 60));
    }

    void aWindowThatKeepsBeingMovedIsLeftAfterAFewTries()
    {
        QWindow w;
        w.resize(100, 50);
        ClPlaceKeeper::place(&w, QPoint(300, 200));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 10; ++i) {
            w.setPosition(0, i);
            QTest::qWait(20);
        }
        QTest::qWait(100);
        QCOMPARE(w.position().y(), 9);
    }
};

QTEST_MAIN(TstPlaceKeeper)
#include "tst_placekeeper.moc"
