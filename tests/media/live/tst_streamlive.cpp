// A Motion-JPEG camera faster than the decoder, through the RTSP server in the harness's camera namespace (one
// 1080p picture sent 240 times a second): the waiting pictures stay bounded, memory stays flat and the pictures
// keep coming.
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"
#include "SimRtspProcess.h"

#include <QFile>
#include <QtTest>

namespace {
const QSize kSize(1920, 1080);

// Resident memory of this process in MB.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : -1.0;
}
} // namespace

class TestStreamLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!SimRtspProcess::available())
            QSKIP("needs the namespace harness and GStreamer's RTSP server for Python");
        LiveMessageCatcher::install();
        qputenv("XDG_RUNTIME_DIR", "/nonexistent"); // video only
        ClStreamDecoder::avStreamInit();
    }

    void cleanupTestCase() { ClStreamDecoder::avStreamDeinit(); }

    // 15 s of a stream faster than any decoder: pictures are dropped, never more than one waits, resident memory
    // grows by less than a few pictures between the third second and the end, and pictures arrive to the end.
    void fasterThanTheDecoder()
    {
        SimRtspProcess server;
        QVERIFY2(server.start({"--still", "--audio", "off", "--size", "1920x1080", "--fps", "240"}),
                 "the RTSP server did not start");
        ClStreamDecoder decoder;
        int pictures = 0;
        int wrongSize = 0;
        connect(&decoder, &ClStreamDecoder::sigImage, this, [&](const ClAvImage& img) {
            ++pictures;
            if (img.image.size() != kSize)
                ++wrongSize;
        });
        QueuedCounter errors(&decoder, &ClStreamDecoder::sigError);
        decoder.setStream(SimRtspProcess::url());
        QTRY_VERIFY_WITH_TIMEOUT(pictures > 0, 30000);

        QElapsedTimer clock;
        clock.start();
        double memoryAt3s = -1.0;
        int most = 0;
        int lastSecond = 0;
        while (clock.elapsed() < 15000) {
            QTest::qWait(50);
            most = qMax(most, decoder.queuedPackets());
            if (memoryAt3s < 0 && clock.elapsed() >= 3000)
                memoryAt3s = residentMb();
            if (clock.elapsed() < 14000)
                lastSecond = pictures;
        }
        const double memoryAtEnd = residentMb();
        const int shown = pictures;
        const int dropped = decoder.droppedPictures();
        decoder.stop();
        qInfo("%d pictures shown, %d dropped, at most %d waiting, memory %.0f -> %.0f MB", shown, dropped, most,
              memoryAt3s, memoryAtEnd);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(wrongSize, 0);
        QVERIFY2(most <= 1, qPrintable(QString::number(most)));
        // Four RGB pictures of this size are 25 MB: the allocator may keep a few; a queue without bound grows by
        // about 50 MB a second at this rate, so hundreds over the run. (Under AddressSanitizer the freed memory it
        // holds back is kept small for this test: a loaded machine fills the default 256 MB after the third second.)
        QVERIFY2(memoryAtEnd - memoryAt3s < 40.0, qPrintable(QString::number(memoryAtEnd - memoryAt3s)));
        QVERIFY(shown > lastSecond);
        QVERIFY(dropped > 0);
    }
};

QTEST_GUILESS_MAIN(TestStreamLive)
#include "tst_streamlive.moc"
