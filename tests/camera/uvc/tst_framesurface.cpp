/*
 * Tests ClFrameVideoSurface, which takes QVideoFrames through present() and emits each as a
 * ClAvImage on sigReceiveFrame. Hand-made buffers control what mapping yields: FailingBuffer never
 * maps, and ExactBuffer exposes a byte array with a chosen stride and nothing past its end, so the
 * RGB24 cases catch a wrong stride or a read beyond the data. received() takes the image of the
 * latest emission.
 */
#include "ClFrameVideoSurface.h"

#include <QAbstractVideoBuffer>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QtTest>

namespace {

// A frame in memory whose mapping can be made to fail.
class FailingBuffer : public QAbstractVideoBuffer
{
public:
    FailingBuffer() : QAbstractVideoBuffer(NoHandle) {}
    MapMode mapMode() const override { return NotMapped; }
    // Returning nullptr makes every mapping attempt fail.
    uchar* map(MapMode, int*, int*) override { return nullptr; }
    void unmap() override {}
};

// A frame over bytes that the test owns, with an exact byte count.
class ExactBuffer : public QAbstractVideoBuffer
{
public:
    ExactBuffer(QByteArray bytes, int stride) : QAbstractVideoBuffer(NoHandle), m_bytes(bytes), m_stride(stride) {}
    MapMode mapMode() const override { return m_mode; }
    // Reports the array's exact size and the given stride, so the surface sees no bytes beyond
    // what the test filled.
    uchar* map(MapMode mode, int* numBytes, int* bytesPerLine) override
    {
        // The mode is kept so that mapMode reports the frame as mapped until unmap.
        m_mode = mode;
        *numBytes = m_bytes.size();
        *bytesPerLine = m_stride;
        return reinterpret_cast<uchar*>(m_bytes.data());
    }
    void unmap() override { m_mode = NotMapped; }

private:
    QByteArray m_bytes;
    int m_stride;
    MapMode m_mode = NotMapped;
};

QImage received(const QSignalSpy& spy)
{
    // The spy must hold at least one emission.
    return spy.last().at(0).value<ClAvImage>().image;
}

} // namespace

class TstFrameSurface : public QObject
{
    Q_OBJECT
private slots:
    // Registered so that QSignalSpy can store the ClAvImage argument.
    void initTestCase() { qRegisterMetaType<ClAvImage>("ClAvImage"); }

    void supportedFormats()
    {
        ClFrameVideoSurface s;
        QCOMPARE(s.supportedPixelFormats(QAbstractVideoBuffer::NoHandle),
                 (QList<QVideoFrame::PixelFormat>{QVideoFrame::Format_RGB24, QVideoFrame::Format_RGB32,
                                                  QVideoFrame::Format_ARGB32}));
        QVERIFY(s.supportedPixelFormats(QAbstractVideoBuffer::GLTextureHandle).isEmpty());
    }

    void invalidFrame()
    {
        ClFrameVideoSurface s;
        QSignalSpy spy(&s, &ClFrameVideoSurface::sigReceiveFrame);
        // An invalid frame is refused, with no emission.
        QVERIFY(!s.present(QVideoFrame()));
        QCOMPARE(spy.count(), 0);
    }

    void mappingFails()
    {
        ClFrameVideoSurface s;
        QSignalSpy spy(&s, &ClFrameVideoSurface::sigReceiveFrame);
        QVideoFrame f(new FailingBuffer, QSize(4, 4), QVideoFrame::Format_RGB32);
        // A frame that cannot be mapped is still accepted and reported once, as a null image with
        // frame period 0.
        QVERIFY(s.present(f));
        QCOMPARE(spy.count(), 1);
        QVERIFY(received(spy).isNull());
        QCOMPARE(spy.last().at(0).value<ClAvImage>().framePeriod, 0.0);
    }

    void rgb32FrameOwnsItsPixels()
    {
        ClFrameVideoSurface s;
        QSignalSpy spy(&s, &ClFrameVideoSurface::sigReceiveFrame);
        QImage src(1280, 720, QImage::Format_RGB32);
        src.fill(qRgb(10, 20, 30));
        // The bottom-right pixel shows that the last row was read to its end.
        src.setPixel(1279, 719, qRgb(200, 100, 50));
        {
            QVideoFrame f(src);
            QVERIFY(s.present(f));
        }
        const QImage img = received(spy);
        QCOMPARE(img.size(), QSize(1280, 720));
        QCOMPARE(img.format(), QImage::Format_RGB32);
        QCOMPARE(img.pixel(1279, 719), qRgb(200, 100, 50));
        QCOMPARE(img.pixel(0, 0), qRgb(10, 20, 30));
    }

    // Odd-width RGB24 rows are 3 x width bytes: read with the frame's own stride, never sheared or past
    // the end of the buffer.
    void rgb24Strides_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stride");
        QTest::newRow("odd width, packed") << 5 << 15;
        QTest::newRow("odd width, padded") << 7 << 24;
        QTest::newRow("width 1") << 1 << 3;
    }

    void rgb24Strides()
    {
        QFETCH(int, width);
        QFETCH(int, stride);
        const int height = 3;
        // For width 5, stride 15 and height 3 that is 15*2 + 15 = 45 bytes: the last row has no
        // padding, so reading it with the full stride would pass the end.
        QByteArray bytes(stride * (height - 1) + width * 3, '\x7f'); // exactly what the picture needs
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Bytes run red, green, blue, and each value depends on x or y, so a sheared row
                // or a wrong stride changes the compared colour.
                char* p = bytes.data() + y * stride + x * 3;
                p[0] = char(x * 10);
                p[1] = char(y * 40);
                p[2] = char(x + y);
            }
        }
        ClFrameVideoSurface s;
        QSignalSpy spy(&s, &ClFrameVideoSurface::sigReceiveFrame);
        QVideoFrame f(new ExactBuffer(bytes, stride), QSize(width, height), QVideoFrame::Format_RGB24);
        QVERIFY(s.present(f));
        const QImage img = received(spy);
        QCOMPARE(img.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                QCOMPARE(img.pixel(x, y), qRgb(x * 10, y * 40, x + y));
        }
    }

    void shortBufferGivesEmptyPicture()
    {
        ClFrameVideoSurface s;
        QSignalSpy spy(&s, &ClFrameVideoSurface::sigReceiveFrame);
        // A 4x4 RGB24 picture with stride 12 needs 12*3 + 12 = 48 bytes, so 20 bytes gives a null
        // image, though it is still emitted.
        QVideoFrame f(new ExactBuffer(QByteArray(20, '\0'), 12), QSize(4, 4), QVideoFrame::Format_RGB24);
        QVERIFY(s.present(f));
        QVERIFY(received(spy).isNull());
        // A stride smaller than a row is refused as well.
        QVideoFrame g(new ExactBuffer(QByteArray(64, '\0'), 8), QSize(4, 4), QVideoFrame::Format_RGB24);
        // Each row of 4 pixels needs 12 bytes, more than the stride of 8.
        QVERIFY(s.present(g));
        QVERIFY(received(spy).isNull());
    }

    void argb32Frame()
    {
        ClFrameVideoSurface s;
        QSignalSpy spy(&s, &ClFrameVideoSurface::sigReceiveFrame);
        QImage src(3, 2, QImage::Format_ARGB32);
        src.fill(qRgba(1, 2, 3, 128));
        // ARGB32 stays ARGB32, and the alpha of each pixel is kept.
        QVERIFY(s.present(QVideoFrame(src)));
        QCOMPARE(received(spy).format(), QImage::Format_ARGB32);
        QCOMPARE(received(spy).pixel(2, 1), qRgba(1, 2, 3, 128));
    }
};

QTEST_GUILESS_MAIN(TstFrameSurface)
#include "tst_framesurface.moc"
