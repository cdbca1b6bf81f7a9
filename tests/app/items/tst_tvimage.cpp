// The image item: scaling to the requested size at the first paint, the alpha hit test, and the load status,
// which follows the latest load.
#include "ClTvImage.h"
#include "ViewerResources.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Paints the item into a picture of its size, as the scene graph would.
QImage paintOnce(ClTvImage& item)
{
    // The size is clamped to at least 1 x 1 so that an item with no size still gets a painter on a
    // non-null image and the paint call is still made.
    QImage target(qMax(1, int(item.width())), qMax(1, int(item.height())), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    item.paint(&p);
    return target;
}

// A round opaque button on a transparent square.
QImage roundButton(int size)
{
    // The fill leaves the corners with alpha 0 and antialiasing gives partly transparent edge
    // pixels, so the hit tests below can tell drawn from undrawn pixels.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::red);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0, 0, size, size));
    return img;
}

} // namespace

class TstTvImage : public QObject
{
    Q_OBJECT
private:
    // Holds the picture the file URL case writes; QTemporaryDir removes it with its contents when
    // the test object goes.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Registers the pictures that the ":/Dial_def/...", ":/special/..." and ":/player/..."
        // paths below load from.
        initViewerResources();
        QVERIFY(m_dir.isValid());
    }

    void sourceSizeFixedAtFirstPaint()
    {
        ClTvImage item;
        item.setSize(QSizeF(264, 112));
        item.setSourcePath(":/Dial_def/menu_pen_n");
        // Before any paint the source size stays unset, reported as -1 x -1.
        QCOMPARE(item.sourceSize(), QSize(-1, -1));
        QSignalSpy w(&item, &ClTvImage::paintedWidthChanged);
        QSignalSpy h(&item, &ClTvImage::paintedHeightChanged);
        paintOnce(item);
        QCOMPARE(item.sourceSize(), QSize(264, 112));
        QCOMPARE(item.getSourceImg().value<QImage>().size(), QSize(264, 112));
        QCOMPARE(item.status(), QString("ready"));
        // The later resize and paint must leave the fixed 264 x 112 alone. Each spy records two
        // emissions, the second carrying the 264 width fixed at the first paint.
        item.setSize(QSizeF(100, 100));
        paintOnce(item);
        QCOMPARE(item.sourceSize(), QSize(264, 112));
        QCOMPARE(w.count(), 2);
        QCOMPARE(h.count(), 2);
        QCOMPARE(w.at(1).at(0).toDouble(), 264.0);
        QCOMPARE(item.paintedHeight(), 112.0);
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("expected");
        QTest::newRow("centre") << QPoint(50, 50) << 1;
        QTest::newRow("transparent corner") << QPoint(1, 1) << 0;
        // Points just off the 100 x 100 picture, such as row 100 one past the last row, must
        // answer 0 rather than read beyond the image.
        QTest::newRow("left of the picture") << QPoint(-1, 0) << 0;
        QTest::newRow("below the picture") << QPoint(50, 100) << 0;
        QTest::newRow("far outside") << QPoint(5000, -5000) << 0;
    }

    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, expected);
        ClTvImage item;
        item.setSize(QSizeF(100, 100));
        item.setSourceImg(roundButton(100));
        QCOMPARE(item.isButton(point.x(), point.y()), expected);
    }

    // Before the first paint the picture is tested as loaded; afterwards as scaled to the item.
    void hitTestBeforeAndAfterPaint()
    {
        ClTvImage item;
        item.setSize(QSizeF(50, 50));
        item.setSourceImg(roundButton(200));
        // Not yet painted, so the 200 px picture is tested at its own size. (150, 100) lies 50 px
        // from its centre (100, 100), inside the disc.
        QCOMPARE(item.isButton(150, 100), 1);
        paintOnce(item);
        // Once scaled to 50 x 50, (150, 100) lies outside the picture and (25, 25) is its centre.
        QCOMPARE(item.isButton(150, 100), 0);
        QCOMPARE(item.isButton(25, 25), 1);
    }

    // Dial pictures take presses only on their drawn part.
    void dialPictureHitTest()
    {
        ClTvImage item;
        item.setSize(QSizeF(100, 90));
        item.setSourcePath(":/Dial_def/menu_pen_n");
        paintOnce(item);
        QCOMPARE(item.isButton(50, 20), 1); // on the segment, near the outer edge
        QCOMPARE(item.isButton(2, 88), 0);  // below the segment's corner
    }

    // The drawn pixels as a region: exactly those the hit test takes, none for an empty picture.
    void opaqueRegionIsTheHitTest()
    {
        ClTvImage item;
        item.setSize(QSizeF(100, 90));
        item.setSourcePath(":/Dial_def/menu_pen_n");
        paintOnce(item);
        const QRegion drawn = item.opaqueRegion();
        QVERIFY(!drawn.isEmpty());
        // The loop below checks each of the 100 x 90 pixels one by one, so the region and isButton
        // must agree on every pixel.
        QVERIFY(QRect(0, 0, 100, 90).contains(drawn.boundingRect()));
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 100; ++x)
                QCOMPARE(drawn.contains(QPoint(x, y)), item.isButton(x, y) == 1);
        }
        ClTvImage empty;
        // An item that never loaded a picture has no drawn pixels.
        QVERIFY(empty.opaqueRegion().isEmpty());
    }

    void statusFollowsTheLatestLoad()
    {
        ClTvImage item;
        item.setSize(QSizeF(40, 40));
        QCOMPARE(item.status(), QString("null"));
        item.setSourcePath(":/no/such/picture");
        // A missing resource sets "error" at once, without a paint, and the item then paints
        // nothing at its centre.
        QCOMPARE(item.status(), QString("error"));
        QImage painted = paintOnce(item);
        QCOMPARE(painted.pixelColor(20, 20).alpha(), 0);
        item.setSourcePath(":/special/mask1");
        QImage again = paintOnce(item);
        QCOMPARE(item.status(), QString("ready"));
        QVERIFY(again.pixelColor(20, 20).alpha() > 0);
        // A failed second picture blanks the item until a load succeeds.
        item.setOverPath("/no/such/file.png");
        // The failed second picture takes over the status, even though the first picture had
        // loaded.
        QCOMPARE(item.status(), QString("error"));
        QCOMPARE(paintOnce(item).pixelColor(20, 20).alpha(), 0);
        item.setSourceImg(roundButton(40));
        paintOnce(item);
        QCOMPARE(item.status(), QString("ready"));
    }

    void nonPictureVariantGivesNull()
    {
        ClTvImage item;
        item.setSize(QSizeF(10, 10));
        item.setSourceImg(roundButton(10));
        paintOnce(item);
        // An int in the variant is not a picture, so it clears the picture: the status turns
        // "null" and nothing takes presses.
        item.setSourceImg(QVariant(42));
        QVERIFY(item.getSourceImg().value<QImage>().isNull());
        paintOnce(item);
        QCOMPARE(item.status(), QString("null"));
        QCOMPARE(item.isButton(5, 5), 0);
    }

    void pathAndUrlForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("resource path") << ":/player/play1";
        QTest::newRow("resource path without slash") << ":player/play1";
        QTest::newRow("qrc URL") << "qrc:/player/play1";
        QTest::newRow("qrc URL with doubled slashes") << "qrc:///player//play1";
    }

    void pathAndUrlForms()
    {
        QFETCH(QString, text);
        ClTvImage byPath;
        byPath.setSourcePath(text);
        // The status stays "null" without a paint, although the picture has already loaded at its
        // own 80 x 80 size.
        QCOMPARE(byPath.status(), QString("null"));
        QCOMPARE(byPath.getSourceImg().value<QImage>().size(), QSize(80, 80));
        // Only the "qrc:" forms are URLs, so only those are also given to setSourceUrl.
        if (!text.startsWith("qrc:"))
            return;
        ClTvImage byUrl;
        byUrl.setSourceUrl(QUrl(text));
        QCOMPARE(byUrl.getSourceImg().value<QImage>().size(), QSize(80, 80));
    }

    void fileUrlWithAwkwardName()
    {
        // The space, '#', '?' and '%' would act as URL syntax if the path were read as URL text;
        // fromLocalFile escapes them, and the plain path must load the same file.
        const QString path = m_dir.filePath("a b#c?%d.png");
        QVERIFY(roundButton(12).save(path));
        ClTvImage item;
        item.setSourceUrl(QUrl::fromLocalFile(path));
        QCOMPARE(item.getSourceImg().value<QImage>().size(), QSize(12, 12));
        ClTvImage plain;
        plain.setSourcePath(path);
        QCOMPARE(plain.getSourceImg().value<QImage>().size(), QSize(12, 12));
    }
};

QTEST_MAIN(TstTvImage)
#include "tst_tvimage.moc"
