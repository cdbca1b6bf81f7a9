// The pieces of the frame path that stand alone: upload chunk sizes, the decoder and the pictures it decodes
// into, the stop signal, and the transport that stops retrying while its owner stops.
#include "ClDecodedPictures.h"
#include "ClJpegDecoder.h"
#include "ClSendFileThread.h"
#include "ClStopSignal.h"
#include "ClStoppableUsbBackend.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <deque>
#include <thread>

namespace {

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
                worst = qMax(
                    worst, qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))));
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
        QVERIFY(device->bulkTransfer(0x01, reinterpret_cast<unsigned char*>(const_cast<char*>(block.constData())), 32,
                                     &moved, 100)
                == UsbStatus::Ok);
        QCOMPARE(moved, 32);
    }
};

QTEST_GUILESS_MAIN(TestFrameTools)
#include "tst_frametools.moc"
