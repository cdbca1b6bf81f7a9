// Where a button's tooltip goes: beside the button's window on the side nearest the button, on another side where
// that one has no room, beside the button itself when the window fills the screen, always inside the screen.
#include "ClToolTip.h"

#include <QtTest>

class TstToolTip : public QObject
{
    Q_OBJECT
private slots:
    void placeTip_data()
    {
        QTest::addColumn<QSize>("tip");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        const QRect dial(100, 680, 300, 300);
        const int g = ClToolTip::kGap;
        // The dial at its start place on 1920 x 1080.
        QTest::newRow("top button: above the dial")
            << QSize(60, 20) << QRect(227, 725, 50, 50) << dial << QRect(221, 680 - g - 20, 60, 20);
        QTest::newRow("right button: right of the dial")
            << QSize(60, 20) << QRect(338, 810, 50, 50) << dial << QRect(400 + g, 824, 60, 20);
        QTest::newRow("left button, narrow tip: left of the dial")
            << QSize(60, 20) << QRect(147, 807, 50, 50) << dial << QRect(100 - g - 60, 821, 60, 20);
        QTest::newRow("left button, wide tip: the next side, below")
            << QSize(190, 20) << QRect(110, 840, 57, 134) << dial << QRect(43, 980 + g, 190, 20);
        // At the screen's corners the tip turns to the sides that have room and slides along them.
        QTest::newRow("dial at the top right, top button: left of it")
            << QSize(120, 20) << QRect(1747, 45, 50, 50) << QRect(1620, 0, 300, 300)
            << QRect(1620 - g - 120, 59, 120, 20);
        QTest::newRow("side menu at the left edge: right of it")
            << QSize(80, 36) << QRect(10, 236, 72, 72) << QRect(0, 0, 102, 1080) << QRect(102 + g, 253, 80, 36);
        QTest::newRow("side menu at the right edge: left of it")
            << QSize(80, 36) << QRect(1828, 236, 72, 72) << QRect(1818, 0, 102, 1080)
            << QRect(1818 - g - 80, 253, 80, 36);
        QTest::newRow("bottom button of the side menu: slides up into the screen")
            << QSize(80, 36) << QRect(10, 1060, 72, 20) << QRect(0, 0, 102, 1080) << QRect(102 + g, 1044, 80, 36);
        QTest::newRow("full-screen window: beside the button")
            << QSize(80, 24) << QRect(1800, 100, 108, 108) << QRect(0, 0, 1920, 1080)
            << QRect(1800 - g - 80, 141, 80, 24);
        QTest::newRow("wider than the screen: at its left edge")
            << QSize(2000, 24) << QRect(900, 500, 50, 50) << QRect(800, 400, 300, 300) << QRect(0, 512, 2000, 24);
    }

    void placeTip()
    {
        QFETCH(QSize, tip);
        QFETCH(QRect, area);
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1920, 1080);
        const QRect placed = ClToolTip::placeTip(tip, area, window, screen);
        QCOMPARE(placed, expected);
        if (tip.width() <= screen.width())
            QVERIFY(screen.contains(placed));
    }

    // The other windows of the viewer beside the button's window: the bottom menu under the dial at rest, the side
    // menu beside it. A tip goes where it covers none of them; where every place would, where it went before.
    void placeTipBesideMenus_data()
    {
        QTest::addColumn<QSize>("tip");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRegion>("others");
        QTest::addColumn<QRect>("expected");
        const int g = ClToolTip::kGap;
        const QRegion bottomMenu(87, 998, 231, 82);
        const QRegion sideMenu(0, 0, 92, 1080);
        // clang-format off
        QTest::newRow("undo over the bottom menu: right of the dial")
            << QSize(60, 24) << QRect(227, 885, 50, 50) << bottomMenu << QRect(400 + g, 897, 60, 24);
        QTest::newRow("record, wide: right of the dial, clear of both menus")
            << QSize(190, 24) << QRect(160, 867, 50, 50) << (bottomMenu + sideMenu) << QRect(400 + g, 879, 190, 24);
        QTest::newRow("a gap short of the menu's edge counts as over it")
            << QSize(60, 24) << QRect(227, 885, 50, 50) << QRegion(87, 980 + g + 24 + g - 1, 231, 10)
            << QRect(400 + g, 897, 60, 24);
        QTest::newRow("menus all round: below, as without them")
            << QSize(60, 24) << QRect(227, 885, 50, 50) << QRegion(0, 0, 1920, 1080) << QRect(221, 980 + g, 60, 24);
        // clang-format on
    }

    void placeTipBesideMenus()
    {
        QFETCH(QSize, tip);
        QFETCH(QRect, area);
        QFETCH(QRegion, others);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1920, 1080);
        const QRect dial(100, 680, 300, 300);
        QCOMPARE(ClToolTip::placeTip(tip, area, dial, screen, others), expected);
    }
};

QTEST_MAIN(TstToolTip)
#include "tst_tooltip.moc"
