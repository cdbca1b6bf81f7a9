// Video decoding from a local file made by the ffmpeg program (two picture sizes one after the other, key frames
// every 15): the decode thread's key-frame wait, its catch-up rule and the size change, then the whole decoder.
#include "ClDecodeFrame.h"
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"
#include "VideoPackets.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {
constexpr int kFramesPerSize = 60;
const QSize kFirst(320, 240);
const QSize kSecond(640, 360);
} // namespace

class TestDecodeFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString file;
    VideoPackets video;
    std::vector<AVPacket*>& packets = video.packets;

    AVCodecContext* openCodec() { return video.openCodec(); }

    // Adds the packets [from, to) and waits until the thread has taken them all.
    static void feed(ClDecodeFrame& decode, const std::vector<AVPacket*>& list, int from, int to)
    {
        for (int i = from; i < to; ++i)
            decode.addPacket(list[static_cast<size_t>(i)]);
    }
    // Waits until the thread has taken every packet (the last may still be decoding: its picture is waited
    // for by the caller).
    static bool drained(ClDecodeFrame& decode)
    {
        return QTest::qWaitFor([&] { return decode.queued() == 0; }, 30000);
    }

private slots:
    void initTestCase()
    {
        LiveMessageCatcher::install();
        ClStreamDecoder::avStreamInit();
        QVERIFY(dir.isValid());
        file = dir.path() + "/twosizes.ts";
        QVERIFY2(makeTwoSizeFile(dir.path(), file, kFirst, kSecond, kFramesPerSize), "ffmpeg failed");
        QVERIFY(video.read(file));
        QCOMPARE(int(packets.size()), 2 * kFramesPerSize);
        for (int i = 0; i < int(packets.size()); ++i)
            QCOMPARE(bool(packets[size_t(i)]->flags & AV_PKT_FLAG_KEY), i % 15 == 0);
    }

    void cleanupTestCase()
    {
        video.clear();
        ClStreamDecoder::avStreamDeinit();
    }

    void framePeriod_data()
    {
        QTest::addColumn<QVector<int>>("rates");
        QTest::addColumn<double>("periodMs");
        QTest::newRow("average 30") << QVector<int>{30, 1, 25, 1} << 1000.0 / 30;
        QTest::newRow("average 30000/1001") << QVector<int>{30000, 1001, 0, 0} << 1001000.0 / 30000;
        QTest::newRow("average 0/0, real 25") << QVector<int>{0, 0, 25, 1} << 40.0;
        QTest::newRow("average 0/1, real 0/0") << QVector<int>{0, 1, 0, 0} << 1000.0 / 30;
        QTest::newRow("none at all") << QVector<int>{0, 0, 0, 0} << 1000.0 / 30;
        QTest::newRow("negative") << QVector<int>{-30, 1, 15, -1} << 1000.0 / 30;
    }
    // A live stream often has no average rate: the real rate, else 30 per second; never a division by zero.
    void framePeriod()
    {
        QFETCH(QVector<int>, rates);
        QFETCH(double, periodMs);
        QCOMPARE(ClStreamDecoder::framePeriodMs(rates[0], rates[1], rates[2], rates[3]), periodMs);
    }

    void waitsForFirstKeyPacket()
    {
        AVCodecContext* codec = openCodec();
        QVERIFY(codec);
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            feed(decode, packets, 3, 30); // 27 packets, the first key packet is the 15th of the file
            QVERIFY(decode.init(codec, 3000.0, 1000.0 / 30));
            QVERIFY(!decode.init(codec, 3000.0, 1000.0 / 30));
            QVERIFY(drained(decode));
            QTRY_COMPARE(pictures.count(), 15);
            const ClAvImage first = pictures.values.first();
            QCOMPARE(first.image.format(), QImage::Format_RGB888);
            QCOMPARE(first.image.size(), kFirst);
            QCOMPARE(first.duration, 3000);
            QCOMPARE(first.framePeriod, 1000.0 / 30);
            QVERIFY(first.keyFrame);
            QCOMPARE(first.pictType, 1);
        }
        avcodec_free_context(&codec);
    }

    // 50 waiting: the first packet is decoded and 49 remain, so non-key packets are dropped up to packet 15; the
    // same again there (34 remain); at packet 30 only 19 remain and the rest is decoded.
    void catchesUpAfterThirtyWaiting()
    {
        AVCodecContext* codec = openCodec();
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            feed(decode, packets, 0, 50);
            decode.init(codec, 3000.0, 1000.0 / 30);
            QVERIFY(drained(decode));
            QTRY_COMPARE(pictures.count(), 1 + 1 + 1 + 19);
            QTest::qWait(100);
            QCOMPARE(pictures.count(), 22);
        }
        avcodec_free_context(&codec);
    }

    void thirtyWaitingIsNotBehind()
    {
        AVCodecContext* codec = openCodec();
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            feed(decode, packets, 0, 31); // 30 remain after the first
            decode.init(codec, 3000.0, 1000.0 / 30);
            QVERIFY(drained(decode));
            QTRY_COMPARE(pictures.count(), 31);
        }
        avcodec_free_context(&codec);
    }

    void sizeChangeDropsFirstPicture()
    {
        AVCodecContext* codec = openCodec();
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            QueuedList<QSize> sizes(&decode, &ClDecodeFrame::sigChangeResolution);
            decode.init(codec, 3000.0, 1000.0 / 30);
            for (int from = 0; from < 2 * kFramesPerSize; from += 20) {
                feed(decode, packets, from, from + 20);
                QVERIFY(drained(decode));
            }
            QTRY_COMPARE(pictures.count(), 2 * kFramesPerSize - 1);
            QCOMPARE(sizes.count(), 1);
            QCOMPARE(sizes.values.first(), kSecond);
            for (int i = 0; i < pictures.count(); ++i) {
                const QSize size = pictures.values.at(i).image.size();
                QCOMPARE(size, i < kFramesPerSize ? kFirst : kSecond);
            }
        }
        avcodec_free_context(&codec);
    }

    // The whole decoder on the file: pictures of the first size, one size change, pictures of the second size,
    // and the end of the file as a read failure.
    void decoderReadsFile()
    {
        ClStreamDecoder decoder;
        QList<QSize> seen;
        int changes = 0;
        int changeAt = -1;
        connect(&decoder, &ClStreamDecoder::sigImage, this, [&](const ClAvImage& img) { seen << img.image.size(); });
        connect(&decoder, &ClStreamDecoder::sigChangeResolution, this, [&](QSize size) {
            ++changes;
            changeAt = seen.size();
            QCOMPARE(size, kSecond);
        });
        QueuedCounter errors(&decoder, &ClStreamDecoder::sigError);
        decoder.setStream(file);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("Failed to av_read_frame")));
        // The reading ends before the decoding does: the change and the pictures after it may still come.
        QTRY_VERIFY_WITH_TIMEOUT(changes == 1 && seen.size() > changeAt, 30000);
        QCOMPARE(changes, 1);
        QVERIFY(changeAt > 0);
        QVERIFY(seen.size() > changeAt);
        for (int i = 0; i < seen.size(); ++i)
            QCOMPARE(seen.at(i), i < changeAt ? kFirst : kSecond);
    }
};

QTEST_GUILESS_MAIN(TestDecodeFile)
#include "tst_decodefile.moc"
