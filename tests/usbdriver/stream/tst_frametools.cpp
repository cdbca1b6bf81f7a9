// The pieces of the frame path that stand alone: upload chunk sizes, the stop signal, and the transport that
// stops retrying while its owner stops.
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
#include <QtTest>

#include <thread>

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
