// The decode thread's queue on a stream of key pictures only (Motion-JPEG from a file made by the ffmpeg program,
// two picture sizes one after the other): a decoder slower than the stream keeps the newest picture waiting and
// drops the older ones, so the queue stays bounded; so does a receiving thread slower than the decoder.
#include "ClDecodeFrame.h"
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"
#include "VideoPackets.h"

#include <QtTest>

#include <vector>

namespace {
constexpr int kFramesPerSize = 30;
const QSize kFirst(320, 240);
const QSize kSecond(640, 360);
} // namespace

class TestIntraQueue : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    VideoPackets video;
    std::vector<AVPacket*>& packets = video.packets;

    AVCodecContext* openCodec() { return video.openCodec(); }

private slots:
    void initTestCase()
    {
        LiveMessageCatcher::install();
        ClStreamDecoder::avStreamInit();
        QVERIFY(dir.isValid());
        for (const QSize& size : {kFirst, kSecond}) {
            const QString name = dir.path() + QStringLiteral("/%1.avi").arg(size.width());
            QVERIFY2(runFfmpeg({"-f", "lavfi", "-i",
                                QStringLiteral("testsrc=size=%1x%2:rate=30").arg(size.width()).arg(size.height()),
                                "-frames:v", QString::number(kFramesPerSize), "-c:v", "mjpeg", "-q:v", "5", name}),
                     "ffmpeg failed");
            QVERIFY(video.read(name));
        }
        QCOMPARE(int(packets.size()), 2 * kFramesPerSize);
        QCOMPARE(video.params->codec_id, AV_CODEC_ID_MJPEG);
        for (const AVPacket* packet : packets)
            QVERIFY(packet->flags & AV_PKT_FLAG_KEY);
    }

    void cleanupTestCase()
    {
        video.clear();
        ClStreamDecoder::avStreamDeinit();
    }

    // Sixty pictures wait before the thread starts: only the newest is decoded (the second size, as the first
    // picture, so no size change).
    void newestOfManyWaiting()
    {
        AVCodecContext* codec = openCodec();
        QVERIFY(codec);
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            for (const AVPacket* packet : packets)
                decode.addPacket(packet);
            QCOMPARE(decode.queued(), int(packets.size()));
            QVERIFY(decode.init(codec, 3000.0, 1000.0 / 30));
            QTRY_COMPARE(pictures.count(), 1);
            QCOMPARE(decode.queued(), 0);
            QCOMPARE(decode.dropped(), int(packets.size()) - 1);
            QCOMPARE(pictures.values.first().image.size(), kSecond);
            QTest::qWait(100);
            QCOMPARE(pictures.count(), 1);
        }
        avcodec_free_context(&codec);
    }

    // Pictures are handed on without a copy and buffers are written again: a picture a receiver keeps never
    // changes afterwards, while those let go are reused.
    void keptPicturesNeverChange()
    {
        AVCodecContext* codec = openCodec();
        QVERIFY(codec);
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            QList<QImage> kept;
            QList<QImage> copies;
            QSet<const uchar*> buffers;
            QVERIFY(decode.init(codec, 3000.0, 1000.0 / 30));
            for (int i = 0; i < kFramesPerSize; ++i) {
                decode.addPacket(packets[size_t(kFramesPerSize + i)]);
                QTRY_COMPARE(pictures.count(), 1);
                const QImage image = pictures.values.takeFirst().image;
                buffers.insert(image.constBits());
                if (i % 3 == 0) {
                    kept << image;
                    copies << image.copy();
                }
            }
            QCOMPARE(kept.size(), kFramesPerSize / 3);
            for (int i = 0; i < kept.size(); ++i)
                QVERIFY2(kept.at(i) == copies.at(i), qPrintable(QString::number(i)));
            QVERIFY2(buffers.size() < kFramesPerSize, qPrintable(QString::number(buffers.size())));
        }
        avcodec_free_context(&codec);
    }

    // Added faster than decoded: never more than one waits, every picture is either decoded or counted as
    // dropped, and the copies' buffers are used again.
    void runningDecoderStaysBounded()
    {
        AVCodecContext* codec = openCodec();
        QVERIFY(codec);
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            QueuedList<QSize> sizes(&decode, &ClDecodeFrame::sigChangeResolution);
            QVERIFY(decode.init(codec, 3000.0, 1000.0 / 30));
            int most = 0;
            for (int round = 0; round < 40; ++round) {
                for (int i = kFramesPerSize; i < 2 * kFramesPerSize; ++i) {
                    decode.addPacket(packets[size_t(i)]);
                    most = qMax(most, decode.queued());
                }
            }
            QCOMPARE(most, ClDecodeFrame::kIntraQueued);
            const int added = 40 * kFramesPerSize;
            QTRY_COMPARE(pictures.count() + sizes.count() + decode.dropped(), added);
            QVERIFY(decode.dropped() > 0);
            QCOMPARE(decode.queued(), 0);
            // The packet copies' buffers come back: one waiting, one decoded, one being copied, and those of the
            // sizes met before the largest.
            QVERIFY2(decode.payloadAllocations() <= 10, qPrintable(QString::number(decode.payloadAllocations())));
        }
        avcodec_free_context(&codec);
    }

    // The receiving thread takes no picture while thirty are decoded one after the other: one waits for it, the
    // newest, and the older ones are dropped instead of piling up on the way.
    void receiverBehindGetsTheNewest()
    {
        AVCodecContext* codec = openCodec();
        QVERIFY(codec);
        {
            ClDecodeFrame decode;
            QueuedList<ClAvImage> pictures(&decode, &ClDecodeFrame::sigImage);
            QVERIFY(decode.init(codec, 3000.0, 1000.0 / 30));
            // No events are handled on this thread until all are decoded.
            QElapsedTimer timer;
            timer.start();
            for (int i = kFramesPerSize; i < 2 * kFramesPerSize; ++i) {
                decode.addPacket(packets[size_t(i)]);
                while (decode.queued() > 0 && timer.elapsed() < 10000)
                    QThread::msleep(1);
            }
            while (decode.dropped() < kFramesPerSize - 1 && timer.elapsed() < 10000)
                QThread::msleep(1);
            QCOMPARE(decode.dropped(), kFramesPerSize - 1);
            QTRY_COMPARE(pictures.count(), 1);
            QTest::qWait(100);
            QCOMPARE(pictures.count(), 1);
            // The same picture as the last packet decoded again, not the first one.
            const QImage shown = pictures.values.takeFirst().image;
            decode.addPacket(packets.back());
            QTRY_COMPARE(pictures.count(), 1);
            QVERIFY(pictures.values.takeFirst().image == shown);
            decode.addPacket(packets[size_t(kFramesPerSize)]);
            QTRY_COMPARE(pictures.count(), 1);
            QVERIFY(pictures.values.takeFirst().image != shown);
        }
        avcodec_free_context(&codec);
    }
};

QTEST_GUILESS_MAIN(TestIntraQueue)
#include "tst_intraqueue.moc"
