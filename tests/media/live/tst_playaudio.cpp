// Sound playback: the output format and buffer, the conversion to signed 16-bit interleaved samples, the wake-up
// of the thread, a device that refuses data, and a private PulseAudio as the real output.
#include "ClPlayAudioThread.h"
#include "LiveTestTools.h"

#include <QBuffer>
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// A device standing in for the audio output: keeps what it accepts; refuses everything while closed.
class FakeSink : public QIODevice
{
public:
    FakeSink() { open(QIODevice::WriteOnly); }
    QByteArray taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return data;
    }
    int writes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    std::atomic<bool> refusing{false};

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* bytes, qint64 size) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++calls;
        if (refusing)
            return 0;
        data.append(bytes, int(size));
        return size;
    }

private:
    std::mutex mutex;
    QByteArray data;
    int calls = 0;
};

// Lends the device to the thread without giving it away.
class SinkProxy : public QIODevice
{
public:
    explicit SinkProxy(FakeSink* sink) : target(sink) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* bytes, qint64 size) override { return target->write(bytes, size); }

private:
    FakeSink* target;
};

struct Codec
{
    AVCodecContext* ctx = avcodec_alloc_context3(nullptr);
    Codec(int channels, int rate, AVSampleFormat format)
    {
        av_channel_layout_default(&ctx->ch_layout, channels);
        ctx->sample_rate = rate;
        ctx->sample_fmt = format;
    }
    ~Codec() { avcodec_free_context(&ctx); }
};

struct Frame
{
    AVFrame* f = av_frame_alloc();
    Frame(int channels, int samples, AVSampleFormat format)
    {
        f->format = format;
        f->nb_samples = samples;
        av_channel_layout_default(&f->ch_layout, channels);
        av_frame_get_buffer(f, 0);
    }
    ~Frame() { av_frame_free(&f); }
};

} // namespace

class TestPlayAudio : public QObject
{
    Q_OBJECT

private:
    static void toSink(ClPlayAudioThread& sound, FakeSink* sink)
    {
        sound.setDeviceOpener([sink](const QAudioFormat&, int) { return std::make_unique<SinkProxy>(sink); });
    }

private slots:
    void initTestCase() { LiveMessageCatcher::install(); }

    void formatAndBuffer_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("buffer");
        QTest::newRow("stereo 48 kHz float planar") << 2 << 48000 << int(AV_SAMPLE_FMT_FLTP) << true << 48000 * 2 * 2;
        QTest::newRow("mono 8 kHz G.711") << 1 << 8000 << int(AV_SAMPLE_FMT_S16) << true << 8000 * 2;
        QTest::newRow("no channels") << 0 << 8000 << int(AV_SAMPLE_FMT_S16) << false << 0;
        QTest::newRow("no rate") << 1 << 0 << int(AV_SAMPLE_FMT_S16) << false << 0;
    }
    void noDecoder()
    {
        ClPlayAudioThread sound;
        QVERIFY(!sound.init(nullptr));
        QVERIFY(!sound.format().isValid());
    }
    void formatAndBuffer()
    {
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, format);
        QFETCH(bool, ok);
        QFETCH(int, buffer);
        Codec codec(channels, rate, AVSampleFormat(format));
        ClPlayAudioThread sound;
        QCOMPARE(sound.init(codec.ctx), ok);
        if (!ok) {
            // Without a converter every frame is ignored and the thread never starts.
            Frame frame(1, 160, AV_SAMPLE_FMT_S16);
            sound.addAudio(frame.f);
            QVERIFY(!sound.isRunning());
            QCOMPARE(sound.queuedBlocks(), 0);
            return;
        }
        QCOMPARE(sound.bufferBytes(), buffer);
        QCOMPARE(sound.format().sampleSize(), 16);
        QCOMPARE(sound.format().sampleType(), QAudioFormat::SignedInt);
        QCOMPARE(sound.format().codec(), QStringLiteral("audio/pcm"));
        QCOMPARE(sound.format().channelCount(), channels);
        QCOMPARE(sound.format().sampleRate(), rate);
    }

    // Floating-point planar stereo becomes interleaved signed 16-bit at the same rate, in arrival order; the
    // first frame starts the thread and later ones wake it.
    void floatPlanarInterleaved()
    {
        Codec codec(2, 48000, AV_SAMPLE_FMT_FLTP);
        FakeSink sink;
        ClPlayAudioThread sound;
        toSink(sound, &sink);
        QVERIFY(sound.init(codec.ctx));
        QVERIFY(!sound.isRunning());
        for (int block = 0; block < 3; ++block) {
            Frame frame(2, 480, AV_SAMPLE_FMT_FLTP);
            auto* left = reinterpret_cast<float*>(frame.f->extended_data[0]);
            auto* right = reinterpret_cast<float*>(frame.f->extended_data[1]);
            for (int i = 0; i < 480; ++i) {
                left[i] = 0.5f;
                right[i] = -0.25f * float(block + 1);
            }
            sound.addAudio(frame.f);
            QVERIFY(sound.isRunning());
            QTRY_COMPARE(sink.taken().size(), (block + 1) * 480 * 2 * 2);
        }
        const QByteArray out = sink.taken();
        const auto* samples = reinterpret_cast<const qint16*>(out.constData());
        for (int block = 0; block < 3; ++block) {
            const qint16* b = samples + block * 480 * 2;
            QCOMPARE(int(b[0]), 16384);
            QCOMPARE(int(b[1]), -8192 * (block + 1));
            QCOMPARE(int(b[2 * 479]), 16384);
        }
        QCOMPARE(sound.bytesPlayed(), qint64(out.size()));
    }

    void layoutChangeMidStream_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // Each frame holds the value 0.25 in every channel; the output stays mono 16-bit at 8 kHz.
        QTest::newRow("stereo float planar") << 2 << int(AV_SAMPLE_FMT_FLTP) << 8000 << 480 << 8000 << 12000;
        QTest::newRow("mono float") << 1 << int(AV_SAMPLE_FMT_FLT) << 8000 << 480 << 8192 << 8192;
        QTest::newRow("mono 16 kHz") << 1 << int(AV_SAMPLE_FMT_S16) << 16000 << 960 << 7900 << 8500;
        QTest::newRow("5.1 signed 32-bit planar") << 6 << int(AV_SAMPLE_FMT_S32P) << 8000 << 480 << 8000 << 25000;
    }
    // Frames whose layout, sample format or rate changed after init are converted from what they are into the
    // output's format, not read as the decoder's; a frame that no converter takes is dropped; the next frame like
    // the first is played as before.
    void layoutChangeMidStream()
    {
        QFETCH(int, channels);
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, samples);
        QFETCH(int, low);
        QFETCH(int, high);
        Codec codec(1, 8000, AV_SAMPLE_FMT_S16);
        FakeSink sink;
        ClPlayAudioThread sound;
        toSink(sound, &sink);
        QVERIFY(sound.init(codec.ctx));
        Frame first(1, 160, AV_SAMPLE_FMT_S16);
        std::fill_n(reinterpret_cast<qint16*>(first.f->data[0]), 160, qint16(1000));
        sound.addAudio(first.f);
        QTRY_COMPARE(sink.taken().size(), 320);

        Frame changed(channels, samples, AVSampleFormat(format));
        changed.f->sample_rate = rate;
        for (int c = 0; c < channels; ++c) {
            const int plane = av_sample_fmt_is_planar(AVSampleFormat(format)) ? c : 0;
            const int step = av_sample_fmt_is_planar(AVSampleFormat(format)) ? 1 : channels;
            const int offset = av_sample_fmt_is_planar(AVSampleFormat(format)) ? 0 : c;
            for (int i = 0; i < samples; ++i) {
                uint8_t* base = changed.f->extended_data[plane];
                if (format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT)
                    reinterpret_cast<float*>(base)[i * step + offset] = 0.25f;
                else if (format == AV_SAMPLE_FMT_S32P)
                    reinterpret_cast<qint32*>(base)[i * step + offset] = 1 << 29;
                else
                    reinterpret_cast<qint16*>(base)[i * step + offset] = 8192;
            }
        }
        sound.addAudio(changed.f);
        QTRY_VERIFY(sink.taken().size() > 320);
        QTest::qWait(50);
        const QByteArray out = sink.taken().mid(320);
        const int got = out.size() / 2;
        // A rate change leaves the converter's filter delay for later.
        QVERIFY2(got <= 480 && got >= 480 - 64, qPrintable(QString::number(got)));
        const auto* values = reinterpret_cast<const qint16*>(out.constData());
        for (int i = 32; i < got; ++i)
            QVERIFY2(values[i] >= low && values[i] <= high, qPrintable(QStringLiteral("%1: %2").arg(i).arg(values[i])));

        Frame broken(2, 160, AV_SAMPLE_FMT_S16);
        broken.f->format = 999;
        const int before = sink.taken().size();
        sound.addAudio(broken.f);
        QCOMPARE(sound.queuedBlocks(), 0);
        // A frame without a rate has the decoder's: played as it stands, sample for sample.
        sound.addAudio(first.f);
        QTRY_COMPARE(sink.taken().size(), before + 320);
        const QByteArray last = sink.taken().mid(before);
        QCOMPARE(int(reinterpret_cast<const qint16*>(last.constData())[0]), 1000);
        QCOMPARE(int(reinterpret_cast<const qint16*>(last.constData())[159]), 1000);
    }

    // While the device refuses data the same block is tried again; deleting the object ends that at once.
    void deleteWhileDeviceRefuses()
    {
        Codec codec(1, 8000, AV_SAMPLE_FMT_S16);
        FakeSink sink;
        sink.refusing = true;
        auto sound = std::make_unique<ClPlayAudioThread>();
        toSink(*sound, &sink);
        QVERIFY(sound->init(codec.ctx));
        Frame frame(1, 160, AV_SAMPLE_FMT_S16);
        sound->addAudio(frame.f);
        QTRY_VERIFY(sink.writes() > 3);
        sink.refusing = false;
        QTRY_COMPARE(sink.taken().size(), 320);
        sink.refusing = true;
        sound->addAudio(frame.f);
        QTRY_VERIFY(sink.writes() > 10);
        // The device refuses for good: a delete that waited for it would never return.
        sound.reset();
        QCOMPARE(sink.taken().size(), 320);
    }

    // A second init with the same format keeps the output; another format replaces it.
    void initAgain()
    {
        FakeSink sink;
        QList<QAudioFormat> opened;
        ClPlayAudioThread sound;
        sound.setDeviceOpener([&](const QAudioFormat& format, int) {
            opened << format;
            return std::make_unique<SinkProxy>(&sink);
        });
        Codec mono(1, 8000, AV_SAMPLE_FMT_S16);
        QVERIFY(sound.init(mono.ctx));
        Frame frame(1, 160, AV_SAMPLE_FMT_S16);
        sound.addAudio(frame.f);
        QTRY_COMPARE(sink.taken().size(), 320);
        QVERIFY(sound.init(mono.ctx));
        sound.addAudio(frame.f);
        QTRY_COMPARE(sink.taken().size(), 640);
        QCOMPARE(opened.size(), 1);

        Codec stereo(2, 48000, AV_SAMPLE_FMT_FLTP);
        QVERIFY(sound.init(stereo.ctx));
        QCOMPARE(sound.bufferBytes(), 48000 * 2 * 2);
        Frame wide(2, 480, AV_SAMPLE_FMT_FLTP);
        sound.addAudio(wide.f);
        QTRY_COMPARE(sink.taken().size(), 640 + 480 * 4);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().sampleRate(), 48000);
        QCOMPARE(opened.last().channelCount(), 2);
    }

    void noDeviceIgnoresLaterFrames()
    {
        Codec codec(1, 8000, AV_SAMPLE_FMT_S16);
        ClPlayAudioThread sound;
        sound.setDeviceOpener([](const QAudioFormat&, int) { return std::unique_ptr<QIODevice>(); });
        QVERIFY(sound.init(codec.ctx));
        Frame frame(1, 160, AV_SAMPLE_FMT_S16);
        sound.addAudio(frame.f);
        QVERIFY(sound.wait(2000));
        sound.addAudio(frame.f);
        QVERIFY(!sound.isRunning());
    }

    // The real output: Qt Multimedia over a private PulseAudio, made on the sound thread.
    void playsThroughPulseAudio()
    {
        PrivatePulse pulse;
        if (!pulse.start())
            QSKIP("no PulseAudio here");
        Codec codec(1, 8000, AV_SAMPLE_FMT_S16);
        ClPlayAudioThread sound;
        QVERIFY(sound.init(codec.ctx));
        Frame frame(1, 160, AV_SAMPLE_FMT_S16);
        auto* samples = reinterpret_cast<qint16*>(frame.f->data[0]);
        for (int i = 0; i < 160; ++i)
            samples[i] = (i / 10) % 2 ? 12000 : -12000; // 400 Hz square wave
        QTimer feeder;
        connect(&feeder, &QTimer::timeout, this, [&] { sound.addAudio(frame.f); });
        feeder.start(20);
        // Playback starts once the one-second buffer has filled.
        QTest::qWait(1500);
        const int peak = PrivatePulse::recordPeak(8000);
        QVERIFY2(peak > 8000, qPrintable(QString::number(peak) + " played " + QString::number(sound.bytesPlayed())));
        QVERIFY(sound.bytesPlayed() >= 320 * 30);
    }
};

QTEST_GUILESS_MAIN(TestPlayAudio)
#include "tst_playaudio.moc"
