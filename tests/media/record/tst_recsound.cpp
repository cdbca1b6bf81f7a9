#include "ClH264Encoder.h"
#include "ClMJPGEncodeThread.h"
#include "PrivatePulse.h"
#include "RecCheck.h"
#include "RecRig.h"
#include "RecTestEnv.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr double kPicture = 1.0 / 15.0;

// Sign changes per second of 16-bit mono samples: twice the frequency of a pure tone.
double toneFrequency(const QByteArray& s16, int rate)
{
    const int n = s16.size() / 2;
    int crossings = 0;
    qint16 prev = 0;
    for (int i = 0; i < n; ++i) {
        const qint16 v = qFromLittleEndian<qint16>(s16.constData() + 2 * i);
        if (i > 0 && ((prev < 0 && v >= 0) || (prev >= 0 && v < 0)))
            ++crossings;
        prev = v;
    }
    return n ? crossings / 2.0 / (double(n) / rate) : 0.0;
}

// An encoder thread that begins its recording half a second late.
class LateThread : public ClMJPGEncodeThread
{
public:
    void run() override
    {
        QThread::msleep(500);
        ClMJPGEncodeThread::run();
    }
};

} // namespace

// Recordings with a real microphone: a private PulseAudio whose default source is a 440 Hz sine.
class TstRecSound : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    PrivatePulse m_pulse;

    using Rig = RecRig;

private slots:
    void initTestCase()
    {
        if (!PrivatePulse::installed())
            QSKIP(PrivatePulse::kMissing);
        QVERIFY2(m_pulse.startWithSine(), qPrintable(m_pulse.log()));
        const QString root = m_dir.filePath("content");
        QDir().mkpath(root);
        useTestSettings(m_dir, root);
        ClSetting().setValue("Component/Setting/Rec/Size", QSize(640, 360));
    }

    // About 20 s in real time: the sound is the microphone's 440 Hz, and video and sound end together.
    void twentySecondsWithTheMicrophone()
    {
        Rig r;
        QSignalSpy notFound(r.rec.encoder(), &ClH264Encoder::sigSoundDeviceNotFound);
        r.send(TvCmdId::REC_START);
        QVERIFY(r.rec.encoder()->isCapturingSound());
        QTest::qWait(20000);
        r.send(TvCmdId::REC_STOP);
        QTRY_COMPARE_WITH_TIMEOUT(r.hub.received(TvCmdId::REC_STOPPED).size(), 1, 20000);
        QCOMPARE(r.hub.received(TvCmdId::REC_STOPPED).first().value(TvCmdKey::PARAM1).toInt(), 0);
        QCOMPARE(notFound.count(), 0);
        const QString path = r.startedPath();
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        const stProbeStream* v = probe.stream("video");
        const stProbeStream* a = probe.stream("audio");
        QVERIFY(v && a);
        QCOMPARE(a->codec, QString("pcm_s16le"));
        QCOMPARE(a->sampleRate, 44100);
        QCOMPARE(a->channels, 1);
        qInfo("video %.3f s (%lld pictures), sound %.3f s", v->endTime, v->packets, a->endTime);
        QVERIFY(v->endTime > 19.5 && v->endTime < 21.0);
        QVERIFY2(qAbs(v->endTime - a->endTime) <= 1.0 / 15.0,
                 qPrintable(QStringLiteral("video %1 s, sound %2 s").arg(v->endTime).arg(a->endTime)));
        const QByteArray sound = decodeSound(path);
        QCOMPARE(sound.size() % 2, 0);
        const double f = toneFrequency(sound, 44100);
        QVERIFY2(qAbs(f - 440.0) < 5.0, qPrintable(QString::number(f)));
    }

    // A sound source that hands over sound ahead of the clock, as the server's sine source does in bursts of up
    // to its latency: here a pipe source the test keeps fed 1.5 s ahead. The file never holds more sound than the
    // time recorded, and video and sound end together, within one picture.
    void soundNeverAheadOfTheClock()
    {
        const QString fifo = m_pulse.runtimeDir() + QStringLiteral("/ahead");
        QString module;
        QVERIFY2(m_pulse.pactl({"load-module", "module-pipe-source", "source_name=ahead", "file=" + fifo,
                                "format=s16le", "rate=44100", "channels=1"},
                               &module),
                 qPrintable(m_pulse.log()));
        auto unload = qScopeGuard([&] {
            m_pulse.pactl({"set-default-source", "sine"});
            m_pulse.pactl({"unload-module", module});
        });
        QVERIFY2(m_pulse.pactl({"set-default-source", "ahead"}), qPrintable(m_pulse.log()));
        QTRY_COMPARE_WITH_TIMEOUT(QAudioDeviceInfo::defaultInputDevice().deviceName(), QString("ahead"), 10000);
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        auto closeFifo = qScopeGuard([fd] { ::close(fd); });
        // A 440 Hz tone, always 1.5 s ahead of the clock.
        QElapsedTimer feedClock;
        feedClock.start();
        qint64 llFed = 0;
        QTimer feeder;
        connect(&feeder, &QTimer::timeout, this, [&] {
            const qint64 llDue = qint64((feedClock.elapsed() / 1000.0 + 1.5) * 44100.0);
            QByteArray samples;
            for (qint64 i = llFed; i < llDue; ++i) {
                const qint16 v = qint16(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / 44100.0));
                samples.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
            }
            const ssize_t n = ::write(fd, samples.constData(), size_t(samples.size()));
            if (n > 0)
                llFed += n / 2;
        });
        feeder.start(20);

        Rig r;
        QElapsedTimer clock;
        clock.start();
        r.send(TvCmdId::REC_START);
        QVERIFY(r.rec.encoder()->isCapturingSound());
        const QString path = r.startedPath();
        double dAhead = -1.0;
        while (clock.elapsed() < 4000) {
            QTest::qWait(20);
            dAhead = qMax(dAhead, soundBytesWritten(path) / 88200.0 - clock.elapsed() / 1000.0);
        }
        r.send(TvCmdId::REC_STOP);
        QTRY_COMPARE_WITH_TIMEOUT(r.hub.received(TvCmdId::REC_STOPPED).size(), 1, 20000);
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        const stProbeStream* v = probe.stream("video");
        const stProbeStream* a = probe.stream("audio");
        QVERIFY(v && a);
        const QString figures = QStringLiteral("sound at most %1 s ahead of the clock; video %2 s (%3 pictures), "
                                               "sound %4 s")
                                    .arg(dAhead, 0, 'f', 3)
                                    .arg(v->endTime, 0, 'f', 3)
                                    .arg(v->packets)
                                    .arg(a->endTime, 0, 'f', 3);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(dAhead <= kPicture, qPrintable(figures));
        QVERIFY2(qAbs(v->endTime - a->endTime) <= kPicture, qPrintable(figures));
        const double f = toneFrequency(decodeSound(path), 44100);
        QVERIFY2(qAbs(f - 440.0) < 5.0, qPrintable(QString::number(f)));
    }

    // The recording's thread begins its file well after the microphone started (as on a loaded machine): the
    // picture starts where the sound does, and both end together, within one picture.
    void threadStartingLate()
    {
        Rig r;
        r.rec.encoder()->setThreadFactory([](eENCODER_CONTAINER_TYPE) -> AbstEncoderThread* { return new LateThread; });
        QElapsedTimer clock;
        clock.start();
        r.send(TvCmdId::REC_START);
        QVERIFY(r.rec.encoder()->isCapturingSound());
        const QString path = r.startedPath();
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(path) > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 3000, 10000);
        r.send(TvCmdId::REC_STOP);
        QTRY_COMPARE_WITH_TIMEOUT(r.hub.received(TvCmdId::REC_STOPPED).size(), 1, 20000);
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        const stProbeStream* v = probe.stream("video");
        const stProbeStream* a = probe.stream("audio");
        QVERIFY(v && a);
        const QString figures = QStringLiteral("video %1 s (%2 pictures), sound %3 s")
                                    .arg(v->endTime, 0, 'f', 3)
                                    .arg(v->packets)
                                    .arg(a->endTime, 0, 'f', 3);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(qAbs(v->endTime - a->endTime) <= kPicture, qPrintable(figures));
    }

    // Interval recordings never open the microphone.
    void intervalHasNoSound()
    {
        ClSetting().setValue("Component/Setting/Rec/Type", 1);
        auto reset = qScopeGuard([] { ClSetting().setValue("Component/Setting/Rec/Type", 0); });
        Rig r;
        r.send(TvCmdId::REC_START);
        QVERIFY(!r.rec.encoder()->isCapturingSound());
        // The file appears with its first picture; one stopped before any is not kept.
        const QString path = r.startedPath();
        QTRY_VERIFY_WITH_TIMEOUT(videoChunksWritten(path) > 0, 10000);
        r.send(TvCmdId::REC_STOP);
        // The file is whole once the recording says it has stopped.
        QTRY_COMPARE_WITH_TIMEOUT(r.hub.received(TvCmdId::REC_STOPPED).size(), 1, 20000);
        QCOMPARE(r.hub.received(TvCmdId::REC_STOPPED).first().value(TvCmdKey::PARAM1).toInt(), 0);
        const stProbe probe = probeFile(path);
        QVERIFY2(probe.ok, qPrintable(probe.error));
        QCOMPARE(probe.streams.size(), 1);
    }
};

QTEST_MAIN(TstRecSound)
#include "tst_recsound.moc"
