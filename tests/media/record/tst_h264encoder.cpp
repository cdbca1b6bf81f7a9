/*
 * Exercises the encoder facade end to end: each test sets a ClH264Encoder up through setUp, feeds
 * pictures through its slots, starts and stops it with slotBeginEncode and slotEndEncode, and
 * judges the result by the sigEncodeStopped reasons, the writer-thread count and the written file
 * as the RecCheck probes read it. setUp points the encoder at a file in a temporary directory and
 * installs a thread factory that counts its calls and hands out an MJPG writer only for the AVI
 * container. initTestCase starts a private sound server whose default input is a null source, so
 * starts that try a microphone emit sigSoundDeviceNotFound.
 */
#include "ClH264Encoder.h"
#include "ClMJPGEncodeThread.h"
#include "PrivatePulse.h"
#include "RecCheck.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

// The encoder facade and its thread, with no microphone or with one named "null".
class TstH264Encoder : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    PrivatePulse m_pulse;
    // Counts factory calls, one per thread the encoder asked for; init zeroes it before each test
    // so a test can check that a start built exactly one writer.
    int m_iThreads = 0;

    void setUp(ClH264Encoder& enc, const QString& name, int w = 160, int h = 120)
    {
        enc.setDestFilePath(m_dir.filePath(name));
        enc.setVideoWidth(uint(w));
        enc.setVideoHeight(uint(h));
        enc.setVideoFrameRate(15);
        // Any container other than AVI gets a null thread; containerTypes relies on this when it
        // expects the MP4 start to end with reason 6.
        enc.setThreadFactory([this](eENCODER_CONTAINER_TYPE t) -> AbstEncoderThread* {
            ++m_iThreads;
            return t == eENCODER_CONTAINER_AVI ? new ClMJPGEncodeThread() : nullptr;
        });
    }

    // Takes the first argument of each emission in the order the spy recorded them, so a whole
    // stop sequence compares at once, e.g. {0} for a single normal stop.
    static QList<int> reasons(const QSignalSpy& spy)
    {
        QList<int> out;
        for (const QList<QVariant>& args : spy)
            out << int(args.at(0).value<eENCODER_STOP_REASON>());
        return out;
    }

private slots:
    void initTestCase()
    {
        if (!PrivatePulse::installed())
            QSKIP(PrivatePulse::kMissing);
        // The default input is a source named "null".
        QVERIFY2(m_pulse.start({"module-null-source source_name=null"}), qPrintable(m_pulse.log()));
    }

    void init() { m_iThreads = 0; }

    void beginsOnceAndRefusesSettersWhileRecording()
    {
        ClH264Encoder enc;
        setUp(enc, "once.avi");
        QSignalSpy stopped(&enc, &ClH264Encoder::sigEncodeStopped);
        QSignalSpy notFound(&enc, &ClH264Encoder::sigSoundDeviceNotFound);
        const QByteArray first = testJpeg(160, 120, 1);
        enc.slotAddVideoDataJpg(QByteArray()); // neither relayed nor kept
        enc.slotAddVideoDataJpg(first);
        enc.slotBeginEncode();
        // A second begin while already encoding must not ask the factory again; m_iThreads staying
        // at 1 proves it.
        enc.slotBeginEncode();
        QCOMPARE(m_iThreads, 1);
        QVERIFY(enc.isEncoding());
        QVERIFY(!enc.setVideoWidth(320));
        QVERIFY(!enc.setIsAudio(false));
        QVERIFY(!enc.setDestFilePath("x"));
        // The meta-object route may accept or refuse the write, but either way the width must stay
        // 160.
        QVERIFY(!enc.setProperty("m_ulVideoWidth", 320u) || enc.videoWidth() == 160);
        QCOMPARE(enc.videoWidth(), 160u);
        QCOMPARE(notFound.count(), 1); // the "null" device is no microphone
        // Waits until the writer has put at least four pictures in the file, so the stop below
        // ends a recording that really wrote.
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(m_dir.filePath("once.avi")) >= 4, 30000);
        enc.slotEndEncode();
        QVERIFY(!enc.isEncoding());
        QCOMPARE(reasons(stopped), QList<int>{0});
        // Once stopped, setters are accepted again.
        QVERIFY(enc.setVideoWidth(160));
        // The picture held before the start is the recording's first; the file has no sound stream.
        const QString path = m_dir.filePath("once.avi");
        QCOMPARE(firstVideoPacket(path), first);
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.streams.size(), 1);
        QVERIFY(probe.stream("video")->packets >= 4);
    }

    // A microphone that could not be opened is tried again at every start.
    void microphoneIsTriedAgain()
    {
        ClH264Encoder enc;
        setUp(enc, "again.avi");
        QSignalSpy notFound(&enc, &ClH264Encoder::sigSoundDeviceNotFound);
        for (int i = 0; i < 2; ++i) {
            enc.slotBeginEncode();
            enc.slotEndEncode();
        }
        QCOMPARE(notFound.count(), 2);
        // Failing to open the microphone leaves sound switched on, which is why the next start
        // tries again.
        QVERIFY(enc.isAudio());
        // Interval recordings never try it.
        enc.setRecType(eENCODER_REC_INTERVAL);
        enc.slotBeginEncode();
        enc.slotEndEncode();
        QCOMPARE(notFound.count(), 2);
    }

    void rawPictureOfAnotherSizeEndsWithTwo()
    {
        ClH264Encoder enc;
        setUp(enc, "raw.avi");
        enc.setIsAudio(false);
        QSignalSpy stopped(&enc, &ClH264Encoder::sigEncodeStopped);
        enc.slotAddVideoDataRaw(QImage(160, 120, QImage::Format_RGB32)); // idle: takes its size
        enc.slotAddVideoDataJpg(testJpeg(160, 120, 2));
        enc.slotBeginEncode();
        enc.slotAddVideoDataRaw(QImage(160, 120, QImage::Format_RGB32));
        QVERIFY(enc.isEncoding());
        // 200x100 differs from the 160x120 taken while idle, so encoding ends at once, inside this
        // call, with reason 2.
        enc.slotAddVideoDataRaw(QImage(200, 100, QImage::Format_RGB32));
        QVERIFY(!enc.isEncoding());
        QTest::qWait(50); // nothing else arrives later
        QCOMPARE(reasons(stopped), QList<int>{2});
        QVERIFY(probeFile(m_dir.filePath("raw.avi")).ok);
    }

    void containerTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("reason");
        // The rows pair a container type with the stop reason the test expects: 0 (no thread from
        // the factory) gives 6, and 9 gives 1.
        QTest::newRow("MP4 without a thread") << 0 << 6;
        QTest::newRow("unknown") << 9 << 1;
    }
    void containerTypes()
    {
        QFETCH(int, type);
        QFETCH(int, reason);
        ClH264Encoder enc;
        setUp(enc, "container.avi");
        enc.setContainerType(eENCODER_CONTAINER_TYPE(type));
        QSignalSpy stopped(&enc, &ClH264Encoder::sigEncodeStopped);
        enc.slotBeginEncode();
        QVERIFY(!enc.isEncoding());
        QCOMPARE(reasons(stopped), QList<int>{reason});
    }

    void fileThatCannotBeMadeEndsWithOne()
    {
        ClH264Encoder enc;
        // The folder does not exist: the start is accepted, and the failure arrives later from the
        // writer, ending with reason 1.
        setUp(enc, "missing/folder/x.avi");
        QSignalSpy stopped(&enc, &ClH264Encoder::sigEncodeStopped);
        enc.slotBeginEncode();
        QVERIFY(enc.isEncoding()); // the start itself succeeds
        QTRY_VERIFY(!enc.isEncoding());
        QCOMPARE(reasons(stopped), QList<int>{1});
    }

    // Manual recordings write the first tick's picture and then one per trigger; the header follows without one.
    void manualRecordingPullsOnTrigger()
    {
        ClH264Encoder enc;
        setUp(enc, "manual.avi");
        enc.setRecType(eENCODER_REC_MANUAL);
        enc.setVideoFrameRate(5);
        // Atomic because the direct connection runs the lambda in whichever thread emits the
        // request, while the test reads the count here.
        std::atomic<int> pulls{0};
        connect(
            &enc, &ClH264Encoder::sigReqJpgCapture, this,
            [&pulls](QVariant& data, qint32& type) {
                data = testJpeg(160, 120, ++pulls);
                type = 0;
            },
            Qt::DirectConnection);
        enc.slotBeginEncode();
        QTRY_COMPARE(pulls.load(), 1);
        // At 5 pictures a second, 300 ms is one and a half periods, yet a manual recording must
        // not pull again without a trigger.
        QTest::qWait(300);
        QCOMPARE(pulls.load(), 1);
        emit enc.sigManualRecTrigger();
        QTRY_COMPARE(pulls.load(), 2);
        // Two triggers at once, then none: the header still comes to count the last picture.
        emit enc.sigManualRecTrigger();
        emit enc.sigManualRecTrigger();
        QTRY_COMPARE(pulls.load(), 4);
        const auto headerPictures = [this] {
            QFile f(m_dir.filePath("manual.avi"));
            // In the standard AVI layout, offset 48 holds the main header's total-frame count; 0
            // if the file cannot be opened yet.
            return f.open(QIODevice::ReadOnly) ? u32At(f.read(64), 48) : 0u;
        };
        QTRY_COMPARE_WITH_TIMEOUT(headerPictures(), 4u, 15000);
        enc.slotEndEncode();
        const stProbe probe = probeFile(m_dir.filePath("manual.avi"));
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.stream("video")->packets, 4);
        // The 5 set after setUp's 15 is the rate that reaches the file.
        QCOMPARE(probe.stream("video")->frameRate, QString("5/1"));
    }

    void destructionClosesTheFile()
    {
        {
            ClH264Encoder enc;
            setUp(enc, "destroyed.avi");
            enc.slotAddVideoDataJpg(testJpeg(160, 120, 3));
            enc.slotBeginEncode();
            // Leaving this scope destroys the encoder mid-recording; the probe after it checks
            // that destruction finished the file.
            QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(m_dir.filePath("destroyed.avi")) >= 2, 30000);
        }
        const stProbe probe = probeFile(m_dir.filePath("destroyed.avi"));
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QVERIFY(probe.stream("video")->packets >= 2);
    }
};

QTEST_MAIN(TstH264Encoder)
#include "tst_h264encoder.moc"
