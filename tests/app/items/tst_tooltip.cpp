// Where a button's tooltip goes: beside the button's drawn pixels, within ClToolTip::kNear of them, inside the
// screen; clear of the other windows where a place near the button is, then covering as little of the button's
// own window as may be; where nothing near fits, beside the window as far as the screen allows.
#include "ClToolTip.h"

#include <QtTest>

#include <cmath>

namespace {

// The ring of a dial: the drawn part of a ring button, a quarter ring round the dial's centre.
QRegion arc(const QPoint& centre, int inner, int outer, double fromDeg, double toDeg)
{
    QRegion region;
    for (int y = centre.y() - outer; y <= centre.y() + outer; ++y) {
        for (int x = centre.x() - outer; x <= centre.x() + outer; ++x) {
            const double dx = x - centre.x();
            const double dy = y - centre.y();
            const double r = std::hypot(dx, dy);
            double a = std::atan2(dy, dx) * 180 / M_PI;
            if (a < 0)
                a += 360;
            if (r >= inner && r <= outer && a >= fromDeg && a <= toDeg)
                region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

QRegion disc(const QRect& square)
{
    return QRegion(square, QRegion::Ellipse);
}

int areaOf(const QRegion& region)
{
    int area = 0;
    for (const QRect& r : region)
        area += r.width() * r.height();
    return area;
}

double gapTo(const QRect& tip, const QRegion& shape)
{
    double gap = 1e9;
    for (const QRect& p : shape) {
        const int dx = std::max({0, tip.left() - p.right() - 1, p.left() - tip.right() - 1});
        const int dy = std::max({0, tip.top() - p.bottom() - 1, p.top() - tip.bottom() - 1});
        gap = std::min(gap, std::hypot(dx, dy));
    }
    return gap;
}

} // namespace

class TstToolTip : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void placeTip_data()
    {
        QTest::addColumn<QSize>("tip");
        QTest::addColumn<QRegion>("button");
        QTest::addColumn<QRegion>("window");
        QTest::addColumn<QRegion>("others");
        QTest::addColumn<int>("ownCovered");    // the most of the button's window the tip may cover, in pixels
        QTest::addColumn<int>("othersCovered"); // the most of the other windows, with the gap kept from them
        QTest::addColumn<QString>("side");      // of the button's bounds: "left", "right", "above", "below"
        // The dial at rest at the bottom left of 1920 x 1080, right of the side menu and above the bottom menu;
        // its ring buttons lie about 38 px inside its edge, just beyond a tip's reach: a tip covers its edge.
        const QRect dialBox(100, 680, 300, 300);
        const QRegion dial = disc(dialBox);
        const QPoint c = dialBox.center();
        const QRegion sideMenu(0, 0, 72, 1080);
        const QRegion bottomMenu(87, 980, 300, 100);
        const QRegion recButton = arc(c, 65, 112, 112, 158);
        const QRegion modeButton = arc(c, 65, 112, 158, 202);
        const QRegion eraserButton = arc(c, 65, 112, 338, 360) + arc(c, 65, 112, 0, 22);
        const QRegion penButton = arc(c, 65, 112, 248, 292);
        QTest::newRow("top button: above it, over the dial's edge only")
            << QSize(60, 24) << penButton << dial << QRegion() << 4 * 60 << 0 << "above";
        QTest::newRow("right button: right of it, over the dial's edge only")
            << QSize(60, 24) << eraserButton << dial << QRegion() << 4 * 24 << 0 << "right";
        QTest::newRow("left button: left of it, over the dial's edge only")
            << QSize(60, 24) << modeButton << dial << QRegion() << 4 * 24 << 0 << "left";
        // The record button's Japanese tip went across the dial, 160 px away: it stays by the button, over the
        // dial's band where the menus leave no room outside it.
        QTest::newRow("record between the menus: beside it, over the dial")
            << QSize(120, 24) << recButton << dial << (sideMenu + bottomMenu) << 120 * 24 << 0 << "";
        QTest::newRow("record without the menus: beside it, over little of the dial")
            << QSize(120, 24) << recButton << dial << QRegion() << 120 * 24 / 2 << 0 << "";
        // The side menu at the left edge: right of it, not over its next button.
        QTest::newRow("side menu button: right of the menu")
            << QSize(80, 36) << QRegion(10, 236, 72, 72) << QRegion(0, 0, 92, 1080) << QRegion() << 0 << 0 << "right";
        QTest::newRow("side menu button at the right edge: left of the menu")
            << QSize(80, 36) << QRegion(1838, 236, 72, 72) << QRegion(1828, 0, 92, 1080) << QRegion() << 0 << 0
            << "left";
        QTest::newRow("bottom button of the side menu: slides up into the screen")
            << QSize(80, 36) << QRegion(10, 1060, 72, 20) << QRegion(0, 0, 92, 1080) << QRegion() << 0 << 0
            << "right";
        // A panel right beside the side menu leaves no place clear of it: the tip covers as little of it as it
        // can, over the menu's own buttons.
        QTest::newRow("a panel beside the side menu: as little of the panel as may be")
            << QSize(140, 24) << QRegion(10, 500, 72, 72) << QRegion(0, 0, 92, 1080) << QRegion(96, 0, 900, 1080)
            << -1 << (140 + ClToolTip::kGap - 96) * (24 + 2 * ClToolTip::kGap) << "";
        QTest::newRow("dial at the top right corner, top button: beside it, inside the screen")
            << QSize(120, 24) << arc(QPoint(1770, 150), 65, 112, 248, 292) << disc(QRect(1620, 0, 300, 300))
            << QRegion() << -1 << 0 << "";
    }
    // clang-format on

    void placeTip()
    {
        QFETCH(QSize, tip);
        QFETCH(QRegion, button);
        QFETCH(QRegion, window);
        QFETCH(QRegion, others);
        QFETCH(int, ownCovered);
        QFETCH(int, othersCovered);
        QFETCH(QString, side);
        const QRect screen(0, 0, 1920, 1080);
        const QRect placed = ClToolTip::placeTip(tip, button, window, screen, others);
        const QString where =
            QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height());
        QCOMPARE(placed.size(), tip);
        QVERIFY2(screen.contains(placed), qPrintable(where));
        QVERIFY2(gapTo(placed, button) <= ClToolTip::kNear, qPrintable(where));
        QVERIFY2(!button.intersects(placed), qPrintable(where));
        const int g = ClToolTip::kGap;
        QVERIFY2(areaOf(others & placed.adjusted(-g, -g, g, g)) <= othersCovered, qPrintable(where));
        if (ownCovered >= 0)
            QVERIFY2(areaOf(window & placed) <= ownCovered, qPrintable(where));
        const QRect b = button.boundingRect();
        if (side == "left")
            QVERIFY2(placed.right() < b.left(), qPrintable(where));
        else if (side == "right")
            QVERIFY2(placed.left() > b.right(), qPrintable(where));
        else if (side == "above")
            QVERIFY2(placed.bottom() < b.top(), qPrintable(where));
        else if (side == "below")
            QVERIFY2(placed.top() > b.bottom(), qPrintable(where));
    }

    // Among the places near the button, the one clear of its own window is taken, and of those the nearer one.
    void nearestClearPlace()
    {
        const QRect screen(0, 0, 1920, 1080);
        const QRegion menu(0, 0, 92, 1080);
        const QRect placed = ClToolTip::placeTip(QSize(80, 36), QRegion(10, 236, 72, 72), menu, screen);
        QCOMPARE(placed.left(), 92);
        // Centred on the button.
        QVERIFY2(std::abs(placed.center().y() - 272) <= 2, qPrintable(QString::number(placed.center().y())));
    }

    // Where nothing near the button fits and nothing beside its window either: over the button, slid into the
    // screen.
    void nothingNearFits_data()
    {
        QTest::addColumn<QSize>("tip");
        QTest::addColumn<QRect>("expected");
        // The button at 900,500 50x50 in a window at 800,400 300x300.
        QTest::newRow("larger than every free place: over the button") << QSize(1900, 530) << QRect(0, 259, 1900, 530);
        QTest::newRow("wider than the screen: at its left edge") << QSize(2000, 24) << QRect(0, 512, 2000, 24);
    }

    void nothingNearFits()
    {
        QFETCH(QSize, tip);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1920, 1080);
        QCOMPARE(ClToolTip::placeTip(tip, QRegion(900, 500, 50, 50), QRegion(800, 400, 300, 300), screen), expected);
    }
};

QTEST_MAIN(TstToolTip)
#include "tst_tooltip.moc"
