// The pieces of the frame path that stand alone: upload chunk sizes, the decoder and the pictures it decodes
// into, the stop signal, and the transport that stops retrying while its owner stops.
#include "ClDecodedPictures.h"
#include "ClJpegDecoder.h"
#include "ClPictureMemory.h"
#include "ClSendFileThread.h"
#include "ClStopSignal.h"
#include "ClStoppableUsbBackend.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <deque>
#include <thread>

namespace {

// Whether a mapping of this process starts at the address.
bool isMapped(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = QByteArray::number(quint64(reinterpret_cast<quintptr>(address)), 16) + '-';
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.startsWith(start))
            return true;
    }
    return false;
}

// A received picture and a copy of its pixels as they were when it came.
struct Received
{
    QImage picture;
    QImage asItCame;
};

} // namespace

class TestFrameTools : public QObject
{
    Q_OBJECT

private slots:
    void chunkSizes_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<QList<int>>("chunks");
        QTest::newRow("one over the chunk") << 262172 << QList<int>{262072, 100};
        QTest::newRow("472 ends on a packet") << 472 << QList<int>{440, 32};
        QTest::newRow("984 ends on a packet") << 984 << QList<int>{952, 32};
        QTest::newRow("473") << 473 << QList<int>{473};
        QTest::newRow("empty") << 0 << QList<int>{};
    }
    void chunkSizes()
    {
        QFETCH(int, fileSize);
        QList<int> sent;
        for (int remaining = fileSize; remaining > 0;) {
            const int size = ClSendFileThread::chunkSize(remaining);
            sent << size;
            remaining -= size;
        }
        QTEST(sent, "chunks");
    }

    void decoderMatchesQtReader()
    {
        const QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(QSize(160, 90), 3), 80);
        QImage expected;
        QVERIFY(expected.loadFromData(jpeg, "JPG"));
        ClJpegDecoder decoder;
        QImage picture;
        QVERIFY(decoder.decode(jpeg, &picture));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture.size(), expected.size());
        int worst = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = qMax(worst, qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)),
                                                                          qAbs(qBlue(a) - qBlue(b)))));
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
        // A picture nobody else holds is decoded into the same buffer; one that is shared is left alone.
        const uchar* buffer = picture.constBits();
        QVERIFY(decoder.decode(jpeg, &picture));
        QCOMPARE(picture.constBits(), buffer);
        const QImage held = picture;
        QVERIFY(decoder.decode(jpeg, &picture));
        QVERIFY(picture.constBits() != held.constBits());
        // No picture: false, and the picture is kept.
        QImage kept = expected;
        QVERIFY(!decoder.decode(QByteArray("not a jpeg"), &kept));
        QVERIFY(!decoder.decode(QByteArray(), &kept));
        QCOMPARE(kept, expected);
    }

    void pictureMemory_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("ownPages");
        QTest::newRow("1080p RGB32") << QSize(1920, 1080) << int(QImage::Format_RGB32) << true << true;
        QTest::newRow("4K ARGB32") << QSize(3840, 2160) << int(QImage::Format_ARGB32) << true << true;
        QTest::newRow("exactly one page") << QSize(1024, 512) << int(QImage::Format_RGB32) << true << true;
        QTest::newRow("under one page") << QSize(640, 480) << int(QImage::Format_RGB32) << true << false;
        QTest::newRow("odd size") << QSize(1001, 999) << int(QImage::Format_RGB32) << true << true;
        QTest::newRow("empty") << QSize(0, 0) << int(QImage::Format_RGB32) << false << false;
        QTest::newRow("negative") << QSize(-5, 100) << int(QImage::Format_RGB32) << false << false;
        QTest::newRow("24-bit") << QSize(1920, 1080) << int(QImage::Format_RGB888) << false << false;
    }
    void pictureMemory()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(bool, valid);
        QFETCH(bool, ownPages);
        QImage picture = ClPictureMemory::image(size.width(), size.height(), QImage::Format(format));
        QCOMPARE(!picture.isNull(), valid);
        if (!valid)
            return;
        QCOMPARE(picture.size(), size);
        QCOMPARE(int(picture.format()), format);
        QCOMPARE(picture.bytesPerLine(), size.width() * 4);
        const auto address = reinterpret_cast<quintptr>(picture.constBits());
        QCOMPARE(address % ClPictureMemory::kHugePage == 0, ownPages);
        QCOMPARE(isMapped(picture.constBits()), ownPages);
        // Written in place while nobody else holds it; a copy shares it; the last copy gives it back.
        uchar* bits = picture.bits();
        QCOMPARE(quintptr(bits), address);
        picture.fill(Qt::red);
        QImage painted(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&painted);
        painter.drawImage(QPoint(0, 0), picture);
        painter.end();
        QCOMPARE(painted.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
        QImage copy = picture;
        QVERIFY(!picture.isDetached());
        picture = QImage();
        QCOMPARE(copy.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(isMapped(bits), ownPages);
        copy = QImage();
        QVERIFY(!isMapped(bits));
    }

    // Receivers that hold the last pictures they got: nothing they hold changes, and the decoder comes back to
    // buffers they let go instead of making new ones.
    void decodedPicturesSpareWhatIsHeld_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("mostBuffers");
        QTest::newRow("the screen keeps the current picture") << 1 << 2;
        QTest::newRow("a screen one picture late") << 2 << 3;
        QTest::newRow("all three held") << 3 << 20;
    }
    void decodedPicturesSpareWhatIsHeld()
    {
        QFETCH(int, held);
        QFETCH(int, mostBuffers);
        const QSize size(1920, 1080);
        const QByteArray jpegs[2] = {SimJpeg::encode(SimJpeg::testImage(size, 3), 80),
                                     SimJpeg::encode(SimJpeg::testImage(size, 11), 80)};
        ClJpegDecoder decoder;
        ClDecodedPictures pictures;
        QVERIFY(pictures.current().isNull());
        std::deque<Received> receiver;
        // A picture's own data (not its address, which a new buffer may get again) tells buffers apart.
        QSet<qint64> buffers;
        for (int i = 0; i < 20; ++i) {
            QVERIFY(pictures.decodeNext(decoder, jpegs[i % 2]));
            const QImage& current = pictures.current();
            QCOMPARE(current.size(), size);
            buffers.insert(current.cacheKey() >> 32);
            receiver.push_back({current, current.copy()});
            if (int(receiver.size()) > held)
                receiver.pop_front();
            for (const Received& r : receiver)
                QVERIFY(r.picture == r.asItCame);
        }
        QVERIFY2(buffers.size() <= mostBuffers, qPrintable(QString::number(buffers.size())));
        // No picture: false, and the current picture stays as it was.
        const QImage before = pictures.current();
        const QImage pixels = before.copy();
        QVERIFY(!pictures.decodeNext(decoder, QByteArray("not a jpeg")));
        QCOMPARE(pictures.current().constBits(), before.constBits());
        QVERIFY(pictures.current() == pixels);
        pictures.clear();
        QVERIFY(pictures.current().isNull());
        QVERIFY(before == pixels);
    }

    void stopWakesSleep()
    {
        ClStopSignal signal;
        QElapsedTimer clock;
        clock.start();
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            signal.request();
        });
        QVERIFY(signal.sleepFor(10000));
        stopper.join();
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(signal.sleepRestOfPeriod(10.0, 1.0, 1.5)); // already stopped: no wait
        signal.clear();
        QVERIFY(!signal.sleepRestOfPeriod(10.0, 0.0, 1.0)); // a zero reading: no wait
    }

    void stoppingSkipsRetries()
    {
        SimUsbBus bus;
        auto camera = SimModelV1::makeQ3zx();
        bus.attach(camera);
        auto stopping = std::make_shared<std::atomic<bool>>(false);
        ClStoppableUsbBackend backend(&bus, stopping);
        auto device = backend.openFirst(0x09A1, 0x0015, nullptr);
        QVERIFY(device);
        QVERIFY(device->setConfiguration(1) == UsbStatus::Ok);
        QVERIFY(device->claimInterface(0) == UsbStatus::Ok);
        camera->setZeroLengthIn(100);
        unsigned char buffer[32];
        int moved = -1;
        QVERIFY(device->bulkTransfer(0x81, buffer, 32, &moved, 100) == UsbStatus::Ok);
        QCOMPARE(moved, 0);
        const int before = camera->transfers().size();
        // Not stopping: the retry reaches the camera.
        QVERIFY(device->bulkTransfer(0x81, buffer, 32, &moved, 100) == UsbStatus::Ok);
        QCOMPARE(camera->transfers().size(), before + 1);
        // Stopping: a retry on that pipe fails at once, without waiting for the camera.
        stopping->store(true);
        QVERIFY(device->bulkTransfer(0x81, buffer, 32, &moved, 5000) == UsbStatus::Error);
        QCOMPARE(camera->transfers().size(), before + 1);
        // A pipe whose last transfer moved data is not cut.
        const QByteArray block = SimModelV1::block(0x8B10);
        QVERIFY(device->bulkTransfer(0x01, reinterpret_cast<unsigned char*>(const_cast<char*>(block.constData())),
                                     32, &moved, 100) == UsbStatus::Ok);
        QCOMPARE(moved, 32);
    }
};

QTEST_GUILESS_MAIN(TestFrameTools)
#include "tst_frametools.moc"
