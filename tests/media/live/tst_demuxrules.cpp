// The reading thread's video packet rules on crafted MPEG-TS files (made by the ffmpeg program, then edited at
// the transport level): a stream starting between key packets, a corrupt packet and a lost packet each make it
// wait for the next key packet; the packets in between never reach the decoder.
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"

#include <QFile>
#include <QtTest>

#include <functional>

namespace {
constexpr int kTsPacket = 188;
constexpr int kVideoPid = 0x100; // the ffmpeg program's first stream
constexpr int kFrames = 30;      // few enough that the decode thread never needs to catch up

// Keeps the transport packets for which keep(picture, part) holds: picture counts the video payload starts
// (0 for the first picture), part the video packets within that picture. Other streams' packets stay.
QByteArray editVideo(const QByteArray& ts, const std::function<bool(int, int)>& keep)
{
    QByteArray out;
    int picture = -1;
    int part = 0;
    for (int at = 0; at + kTsPacket <= ts.size(); at += kTsPacket) {
        const auto* p = reinterpret_cast<const uchar*>(ts.constData() + at);
        const int pid = ((p[1] & 0x1f) << 8) | p[2];
        if (pid == kVideoPid) {
            if (p[1] & 0x40) {
                ++picture;
                part = 0;
            } else {
                ++part;
            }
            if (!keep(picture, part))
                continue;
        }
        out.append(ts.constData() + at, kTsPacket);
    }
    return out;
}

int pictures(const QByteArray& ts)
{
    int count = 0;
    editVideo(ts, [&](int, int part) {
        count += part == 0 ? 1 : 0;
        return true;
    });
    return count;
}
} // namespace

class TestDemuxRules : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QByteArray base; // key packets at 0, 10 and 20
    QByteArray gap;  // the source's picture 13 never encoded: its time stamp is missing after picture 12

    static bool make(const QString& name, const QStringList& filter)
    {
        return runFfmpeg(
            QStringList{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=30", "-frames:v", QString::number(kFrames)}
            + filter + QStringList{"-c:v", "mpeg4", "-g", "10", "-bf", "0", "-q:v", "2", "-f", "mpegts", name});
    }

private slots:
    void initTestCase()
    {
        LiveMessageCatcher::install();
        ClStreamDecoder::avStreamInit();
        QVERIFY(dir.isValid());
        QVERIFY2(make(dir.filePath("base.ts"), {}), "ffmpeg failed");
        // The time stamps of the pictures kept are passed on, so one picture's worth is missing.
        QVERIFY2(make(dir.filePath("gap.ts"), {"-vf", "select='not(eq(n\\,13))'", "-fps_mode", "passthrough"}),
                 "ffmpeg failed");
        QFile b(dir.filePath("base.ts"));
        QFile g(dir.filePath("gap.ts"));
        QVERIFY(b.open(QIODevice::ReadOnly) && g.open(QIODevice::ReadOnly));
        base = b.readAll();
        gap = g.readAll();
        QCOMPARE(pictures(base), kFrames);
        QCOMPARE(pictures(gap), kFrames);
    }

    void cleanupTestCase() { ClStreamDecoder::avStreamDeinit(); }

    void packetRules_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("whole stream") << base << kFrames << QString();
        QTest::newRow("starts at picture 3: waits for key 10")
            << editVideo(base, [](int picture, int) { return picture >= 3; }) << kFrames - 10 << QString();
        // A transport packet missing from picture 15's payload comes as picture 14 marked corrupt (pictures are
        // cut where the next one starts): 14 to 19 are dropped, and the damaged 15 never reaches the decoder.
        QTest::newRow("picture 14 corrupt: waits for key 20")
            << editVideo(base, [](int picture, int part) { return !(picture == 15 && part == 1); }) << kFrames - 6
            << QStringLiteral("Packet is corrupt");
        // After 12 the next time stamp is two periods on: 13 to 19 are dropped.
        QTest::newRow("picture 13 lost: waits for key 20") << gap << kFrames - 7 << QString();
    }

    void packetRules()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, shown);
        QFETCH(QString, message);
        const QString file = dir.filePath(QStringLiteral("case-%1.ts").arg(QTest::currentDataTag()).replace(' ', '_'));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(stream), qint64(stream.size()));
        }
        LiveMessageCatcher::lines().clear();
        ClStreamDecoder decoder;
        QueuedList<ClAvImage> images(&decoder, &ClStreamDecoder::sigImage);
        QueuedCounter errors(&decoder, &ClStreamDecoder::sigError);
        decoder.setStream(file);
        // The end of the file ends the run; its pictures may still be on their way.
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(images.count(), shown, 20000);
        decoder.stop();
        QCoreApplication::processEvents();
        QCOMPARE(images.count(), shown);
        if (!message.isEmpty())
            QVERIFY2(LiveMessageCatcher::seen(message), qPrintable(message));
        for (const ClAvImage& image : images.values)
            QCOMPARE(image.image.size(), QSize(320, 240));
    }
};

QTEST_GUILESS_MAIN(TestDemuxRules)
#include "tst_demuxrules.moc"
