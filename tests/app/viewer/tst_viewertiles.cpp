// The whole viewer on a private X server with openbox and xcompmgr, its screen grabs blind to every window (all
// black, as XWayland's root is): ink drawn on the whiteboard page with the pointer shows in the current page's tile
// of the whiteboard bar, where the page has it, once the bar opens; a page drawn on next fills its own tile and
// leaves the first one's as it was. Screenshots for a look.
#include "AbsScreenGrabber.h"
#include "ClDialParts.h"
#include "HubFakes.h"
#include "OVS_Application.h"
#include "TvBottomWBView.h"
#include "TvDialView.h"
#include "ViewerSteps.h"
#include "ViewerTestMain.h"
#include "clScreenCapture.h"

#include <QQuickItem>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <tuple>
#include <utility>

namespace {

// Sees no window: every grab is black.
class BlindGrabber : public AbsScreenGrabber
{
public:
    QPixmap grab(QWindow*, WId, int, int, int w, int h) override
    {
        if (w <= 0 || h <= 0)
            return QPixmap();
        QPixmap black(w, h);
        black.fill(Qt::black);
        return black;
    }
};

// The viewer's own parts, but a screen capture that grabs blind.
class BlindParts : public ClDialParts
{
public:
    QObject* createScreenCapture(QQuickView* pDrawing) override
    {
        auto* capture = static_cast<clScreenCapture*>(ClDialParts::createScreenCapture(pDrawing));
        capture->setGrabber(std::make_unique<BlindGrabber>());
        return capture;
    }
};

bool isInk(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// The pen's red pixels in a region of a picture, and all pixels there.
std::pair<int, int> inkIn(const QImage& picture, const QRegion& region)
{
    int ink = 0;
    int all = 0;
    for (const QRect& r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                ++all;
                ink += isInk(picture.pixel(x, y)) ? 1 : 0;
            }
        }
    }
    return {ink, all};
}

QImage screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A block of the board drawn whole on the screen (its edges aside).
bool inkShown(const QRect& block)
{
    const auto [ink, all] = inkIn(screen(), QRegion(block.adjusted(8, 8, -8, -8)));
    return ink >= all * 9 / 10;
}

} // namespace

class TstViewerTiles : public QObject
{
    Q_OBJECT

    OVS_Application* m_app = nullptr;
    TvDialView* m_hub = nullptr;
    QRect m_screen;

    QQuickView* view(AbsDialParts::eWindow kind) const { return m_hub->window(kind); }
    QQuickView* board() const { return view(AbsDialParts::eWIN_DRAWING); }
    QQuickView* bar() const { return view(AbsDialParts::eWIN_WB_BAR); }

    // The pen drawn over the whole of a rectangle of the board in rows closer than its line: one block of ink.
    // Each row is a stroke of one move, drawn once the last is on the screen: moves that reach the board together
    // are taken as one, the last.
    static void scribble(const QRect& block)
    {
        const int middle = block.center().x();
        for (int y = block.top(); y <= block.bottom() && !QTest::currentTestFailed(); y += 6) {
            xdotool({QStringLiteral("mousemove"), QString::number(block.left()), QString::number(y),
                     QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                     QString::number(block.right()), QString::number(y), QStringLiteral("mouseup"),
                     QStringLiteral("1")});
            QTRY_VERIFY_WITH_TIMEOUT(
                isInk(QGuiApplication::primaryScreen()->grabWindow(0, middle, y, 1, 1).toImage().pixel(0, 0)), 10000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(inkShown(block), 10000);
    }

    bool pageReady() const
    {
        auto* page = board()->rootObject()->property("page").value<QObject*>();
        return page && page->property("ready").toBool();
    }

    // The white tile of a page (1 to 4), beside the bar's header in the open layer.
    QQuickItem* tile(int nPage) const
    {
        QList<QQuickItem*> tiles;
        QQuickItem* header = buttonNamed(bar()->rootObject(), QStringLiteral("wbMenuView"));
        for (QQuickItem* item : header->parentItem()->childItems()) {
            if (item->property("color").value<QColor>() == QColor(Qt::white))
                tiles << item;
        }
        return tiles.value(nPage - 1);
    }

    // Where a tile is on the screen.
    QRect tileRect(int nPage) const
    {
        QQuickItem* t = tile(nPage);
        return QRectF(t->mapToGlobal(QPointF(0, 0)), QSizeF(t->width(), t->height())).toRect();
    }

    // Where a tile shows a block of the board.
    QRect inTile(int nPage, const QRect& block) const
    {
        const QRect t = tileRect(nPage);
        const double sx = double(t.width()) / board()->width();
        const double sy = double(t.height()) / board()->height();
        return QRectF(t.x() + block.x() * sx, t.y() + block.y() * sy, block.width() * sx, block.height() * sy).toRect();
    }

    bool barOpen() const { return bar()->isExposed() && bar()->geometry().bottom() == m_screen.bottom(); }
    bool barCollapsed() const
    {
        return bar()->isExposed() && bar()->y() == m_screen.bottom() + 1 - TvBottomWBView::kCollapsedHeight;
    }

    void shoot(const QString& name)
    {
        const QString shot = QStringLiteral("%1/tiles-%2.png").arg(QString::fromLatin1(PXG_SHOT_DIR), name);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
        qInfo("screen: %s", qPrintable(shot));
    }

    // The bar opened by a press on its strip, as the teacher opens it.
    void openBar()
    {
        QTRY_VERIFY_WITH_TIMEOUT(barCollapsed(), 30000);
        QQuickItem* strip = buttonNamed(bar()->rootObject(), QStringLiteral("wbMenu"));
        QVERIFY(strip);
        pressAt(centreOf(strip));
        QTRY_VERIFY_WITH_TIMEOUT(barOpen(), 30000);
    }

    // What a tile shows of a block of the board, from the screen: the ink where the page has the block (the
    // block's edges aside) against all pixels there, and the ink elsewhere in the tile (its number mark at the
    // top-left aside).
    struct TileInk
    {
        int inside = 0;
        int all = 0;
        int elsewhere = 0;
        QString text() const
        {
            return QStringLiteral("ink %1 of %2 there, %3 elsewhere").arg(inside).arg(all).arg(elsewhere);
        }
    };
    TileInk tileInk(int nPage, const QRect& block) const
    {
        const QRect t = tileRect(nPage);
        const QRect where = inTile(nPage, block);
        const QImage now = screen();
        TileInk seen;
        std::tie(seen.inside, seen.all) = inkIn(now, QRegion(where.adjusted(2, 2, -2, -2)));
        seen.elsewhere =
            inkIn(now, QRegion(t) - QRegion(where.adjusted(-3, -3, 3, 3)) - QRegion(QRect(t.topLeft(), QSize(60, 60))))
                .first;
        return seen;
    }

    // The page's ink in the tile where the page has it, and nowhere else in it.
    void checkTile(int nPage, const QRect& block)
    {
        TileInk seen;
        QTRY_VERIFY2_WITH_TIMEOUT((seen = tileInk(nPage, block)).inside > seen.all * 6 / 10 && seen.elsewhere == 0,
                                  qPrintable(QStringLiteral("tile %1: %2").arg(nPage).arg(seen.text())), 10000);
    }

private slots:
    void initTestCase()
    {
        m_screen = QGuiApplication::primaryScreen()->geometry();
        m_app = new OVS_Application([] { return std::make_unique<BlindParts>(); });
        QCOMPARE(m_app->startup_sequence(), 0);
        m_hub = m_app->hub();
        QVERIFY(m_hub);
        QTRY_VERIFY_WITH_TIMEOUT(view(AbsDialParts::eWIN_CAM_CONTROL) != nullptr, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(board()->isActive(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(pageReady(), 60000);
        WarningWatch::install();
    }

    // Page 1 drawn on, the bar opened: tile 1 shows the ink. Page 2 chosen in the bar and drawn on elsewhere, the
    // bar opened again: tile 2 shows that ink, tile 1 still the first.
    void tileShowsPage()
    {
        const QRect first(700, 300, 300, 200);
        const QRect second(1200, 550, 300, 200);
        QCOMPARE(m_hub->multiboardNumber(), 1);
        // Each step ends the test where it failed.
        const std::function<void()> steps[] = {
            [&] { scribble(first); },
            [&] { openBar(); },
            [&] { checkTile(1, first); },
            [&] { shoot(QStringLiteral("page1")); },
            [&] {
                pressAt(centreOf(tile(2)));
                QTRY_COMPARE_WITH_TIMEOUT(m_hub->multiboardNumber(), 2, 30000);
                QTRY_VERIFY_WITH_TIMEOUT(barCollapsed(), 30000);
                // Page 2 is shown: page 1's ink has left the board.
                QTRY_VERIFY_WITH_TIMEOUT(inkIn(screen(), QRegion(first)).first == 0, 30000);
            },
            [&] { scribble(second); },
            [&] { openBar(); },
            [&] { checkTile(2, second); },
            [&] { checkTile(1, first); },
            [&] { shoot(QStringLiteral("page2")); },
        };
        for (const auto& step : steps) {
            step();
            if (QTest::currentTestFailed())
                return;
        }
        const QStringList warnings = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

int main(int argc, char* argv[])
{
    return runViewerTest<TstViewerTiles>(argc, argv);
}
#include "tst_viewertiles.moc"
