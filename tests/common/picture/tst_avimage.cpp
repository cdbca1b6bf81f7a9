// The decoded picture value: its constructors and its own copy of the picture.
#include "ClAvImage.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QtTest>

class TestAvImage : public QObject
{
    Q_OBJECT

private slots:
    void defaultValue()
    {
        // A default value has a null image, zero timing fields, no key frame and pictType 0.
        const ClAvImage value;
        QVERIFY(value.image.isNull());
        QCOMPARE(value.framePeriod, 0.0);
        QCOMPARE(value.pts, 0);
        QCOMPARE(value.dts, 0);
        QCOMPARE(value.duration, 0);
        QVERIFY(!value.keyFrame);
        QCOMPARE(value.pictType, 0);
    }

    void fromPicture_data()
    {
        QTest::addColumn<QImage>("picture");
        QImage rgb32(8, 4, QImage::Format_RGB32);
        rgb32.fill(Qt::red);
        QImage rgb888(5, 3, QImage::Format_RGB888);
        rgb888.fill(Qt::blue);
        QTest::newRow("rgb32") << rgb32;
        QTest::newRow("rgb888") << rgb888;
        QTest::newRow("null") << QImage();
    }
    void fromPicture()
    {
        QFETCH(QImage, picture);
        // A copy is taken before construction, to compare against after the original is drawn on.
        const QImage before = picture.copy();
        // A value built from a QImage is marked as a key frame with pictType 1, and its timestamps
        // stay zero.
        ClAvImage value(picture, 66.0);
        QCOMPARE(value.framePeriod, 66.0);
        QVERIFY(value.keyFrame);
        QCOMPARE(value.pictType, 1);
        QCOMPARE(value.pts, 0);
        QCOMPARE(value.dts, 0);
        QCOMPARE(value.duration, 0);
        QCOMPARE(value.image.format(), picture.format());
        // A null picture has no pixel to change, so the copy check ends here.
        if (picture.isNull())
            return;
        // A deep copy: drawing into the producer's picture leaves the value alone.
        picture.setPixel(0, 0, qRgb(0, 255, 0));
        QCOMPARE(value.image, before);
    }

    void fromFrame()
    {
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_RGB24;
        frame->width = 6;
        frame->height = 2;
        QCOMPARE(av_frame_get_buffer(frame, 32), 0);
        for (int y = 0; y < 2; ++y)
            memset(frame->data[0] + y * frame->linesize[0], 0x40 * (y + 1), 18);
        frame->pts = 900;
        frame->pkt_dts = 800;
        frame->key_frame = 1;
        frame->pict_type = AV_PICTURE_TYPE_I;
        // opaque carries the frame's duration. The constructor reads 3000 from it and leaves
        // opaque cleared.
        frame->opaque = new qint64(3000);
        ClAvImage value(frame, 40.0);
        QCOMPARE(frame->opaque, nullptr);
        QCOMPARE(value.duration, 3000);
        QCOMPARE(value.pts, 900);
        QCOMPARE(value.dts, 800);
        QVERIFY(value.keyFrame);
        QCOMPARE(value.pictType, 1);
        QCOMPARE(value.framePeriod, 40.0);
        QCOMPARE(value.image.size(), QSize(6, 2));
        // An RGB24 frame becomes a Format_RGB888 image of the same size.
        QCOMPARE(value.image.format(), QImage::Format_RGB888);
        // Zeroing the frame after construction must leave the image's pixels unchanged, since the
        // image holds its own copy.
        memset(frame->data[0], 0, static_cast<size_t>(frame->linesize[0]) * 2);
        QCOMPARE(value.image.pixel(0, 1), qRgb(0x80, 0x80, 0x80));
        QCOMPARE(value.image.pixel(5, 0), qRgb(0x40, 0x40, 0x40));
        av_frame_free(&frame);
    }

    void crossesThreads()
    {
        // Registration returns a positive type id, the same on a repeated call and by name lookup.
        QVERIFY(registerAvImage() > 0);
        QCOMPARE(QMetaType::type("ClAvImage"), registerAvImage());
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // A QVariant round trip, as used for queued signals between threads, keeps the image.
        QVariant carried = QVariant::fromValue(ClAvImage(picture, 66.0));
        QCOMPARE(carried.value<ClAvImage>().image, picture);
    }
};

QTEST_GUILESS_MAIN(TestAvImage)
#include "tst_avimage.moc"
