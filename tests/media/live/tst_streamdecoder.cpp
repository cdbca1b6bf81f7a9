// The RTSP decoder against GStreamer's RTSP server in the harness's camera namespace, read from the viewer
// namespace through the real FFmpeg path; sound into a private PulseAudio.
#include "ClPlayAudioThread.h"
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"
#include "SimRtspProcess.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestStreamDecoder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimRtspProcess> server;
    std::unique_ptr<PrivatePulse> pulse;
    bool pulseUp = false;

    // The network time-out a blocked read or open would otherwise wait out.
    static qint64 ioTimeoutMs() { return QByteArray(ClStreamDecoder::kIoTimeoutUs).toLongLong() / 1000; }

    void serve(const QStringList& args = {})
    {
        server = std::make_unique<SimRtspProcess>();
        QVERIFY2(server->start(args), "the RTSP server did not start");
    }

    // Counts pictures and checks each arrives on the GUI thread as RGB 888 of the expected size.
    struct PictureWatch
    {
        int count = 0;
        int wrong = 0;
        ClAvImage last;
    };
    static void watch(ClStreamDecoder* decoder, PictureWatch* w, QSize expected)
    {
        QObject::connect(decoder, &ClStreamDecoder::sigImage, decoder, [w, expected](const ClAvImage& img) {
            ++w->count;
            if (QThread::currentThread() != QCoreApplication::instance()->thread()
                || img.image.format() != QImage::Format_RGB888 || img.image.size() != expected)
                ++w->wrong;
            w->last = img;
        });
    }

    // Plays the server's stream until the given number of right pictures has arrived.
    static void playUntil(ClStreamDecoder* decoder, PictureWatch* w, int pictures)
    {
        watch(decoder, w, QSize(1280, 720));
        decoder->setStream(SimRtspProcess::url());
        QTRY_VERIFY_WITH_TIMEOUT(w->count >= pictures, 15000);
        QCOMPARE(w->wrong, 0);
    }

    // A decoder playing the server's stream, with its pictures and errors watched.
    struct Playing
    {
        explicit Playing(int pictures) { playUntil(&decoder, &w, pictures); }
        ClStreamDecoder decoder;
        PictureWatch w;
        QueuedCounter errors{&decoder, &ClStreamDecoder::sigError};
    };

private slots:
    void initTestCase()
    {
        if (!SimRtspProcess::available())
            QSKIP("needs the namespace harness and GStreamer's RTSP server for Python");
        LiveMessageCatcher::install();
        pulse = std::make_unique<PrivatePulse>();
        pulseUp = pulse->start();
        ClStreamDecoder::avStreamInit();
    }

    void cleanup() { server.reset(); }

    void cleanupTestCase()
    {
        pulse.reset();
        ClStreamDecoder::avStreamDeinit();
    }

    // Motion-JPEG 1280x720 at 30 fps with G.711 sound: pictures on the GUI thread, sound into the output.
    void pictureAndSound()
    {
        serve();
        Playing p(30);
        QCOMPARE(p.errors.count(), 0);
        QVERIFY(qAbs(p.w.last.framePeriod - 1000.0 / 30) < 0.01);
        QCOMPARE(p.w.last.duration, 3000); // 90 kHz ticks
        QVERIFY(p.w.last.keyFrame);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("avg_frame_rate 1 30 dTimeBase 0.011111")));

        ClPlayAudioThread* sound = p.decoder.audioThread();
        QVERIFY(sound);
        QCOMPARE(sound->format().sampleRate(), 8000);
        QCOMPARE(sound->format().channelCount(), 1);
        QCOMPARE(sound->bufferBytes(), 8000 * 2);
        if (!pulseUp)
            QSKIP("no private PulseAudio: sound output not checked");
        QTRY_VERIFY_WITH_TIMEOUT(sound->bytesPlayed() > 8000, 10000);
        // The 440 Hz tone of the camera reaches the sink.
        QVERIFY(PrivatePulse::recordPeak(2000) > 2000);
        p.decoder.stop();
        QVERIFY(!p.decoder.audioThread());
    }

    void h264()
    {
        serve({"--video", "h264", "--audio", "off"});
        Playing p(45);
        // Not only key frames: the pictures between them are shown too.
        QTRY_VERIFY_WITH_TIMEOUT(!p.w.last.keyFrame, 20000);
        QVERIFY(!p.decoder.audioThread());
    }

    void videoOnly()
    {
        serve({"--audio", "off"});
        Playing p(10);
        QVERIFY(!p.decoder.audioThread());
    }

    void soundOnlyIsAnError()
    {
        serve({"--video", "none"});
        ClStreamDecoder decoder;
        QSignalSpy pictures(&decoder, &ClStreamDecoder::sigImage);
        QueuedCounter errors(&decoder, &ClStreamDecoder::sigError);
        decoder.setStream(SimRtspProcess::url());
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 15000);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("no video stream")));
        QVERIFY(decoder.wait(2000));
        QCOMPARE(pictures.count(), 0);
        // The sound thread made for the sound stream stays until stop.
        QVERIFY(decoder.audioThread());
        decoder.stop();
        QVERIFY(!decoder.audioThread());
    }

    void killedServerEndsInError()
    {
        serve();
        Playing p(5);
        server->kill();
        QTRY_COMPARE_WITH_TIMEOUT(p.errors.count(), 1, 10000);
        QVERIFY(p.decoder.wait(2000));
        // Pictures read just before may still be queued for decoding (slowly on a loaded machine); once they
        // are out, none follow: 300 ms without a picture, where the stream brought one every 33 ms.
        int seen = -1;
        QElapsedTimer timer;
        timer.start();
        while (p.w.count != seen && timer.elapsed() < 20000) {
            seen = p.w.count;
            QTest::qWait(300);
        }
        QCOMPARE(p.w.count, seen);
        QCOMPARE(p.errors.count(), 1);
    }

    // A camera that stops sending mid-stream: the read blocks, and stop ends it instead of waiting it out.
    void stopDuringBlockedRead()
    {
        serve();
        Playing p(5);
        // The read's time-out counts from the camera's last data, which comes no sooner than the freeze: a stop
        // that waited for the read would end no sooner than the time-out after this.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(server->freeze(true));
        // Everything the camera sent has been read: the reading thread waits in its read.
        QTRY_COMPARE_WITH_TIMEOUT(socketQueueBytes(), qint64(0), ioTimeoutMs());
        QVERIFY(p.decoder.isRunning());
        p.decoder.stop();
        QVERIFY2(timer.elapsed() < ioTimeoutMs(), qPrintable(QString::number(timer.elapsed())));
        // The run is joined: anything it reported is queued already.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(p.errors.count(), 0);
        server->freeze(false);
    }

    // Nothing for longer than the socket time-out ends the run in an error.
    void frozenCameraTimesOut()
    {
        serve();
        Playing p(5);
        server->freeze(true);
        QElapsedTimer timer;
        timer.start();
        QTRY_COMPARE_WITH_TIMEOUT(p.errors.count(), 1, 12000);
        QVERIFY(timer.elapsed() >= 4000);
        QVERIFY(p.decoder.wait(1000));
        server->freeze(false);
    }

    void sameAddressTwiceOtherRestarts()
    {
        serve();
        ClStreamDecoder decoder;
        PictureWatch w;
        const QString url = SimRtspProcess::url();
        playUntil(&decoder, &w, 5);
        ClPlayAudioThread* sound = decoder.audioThread();
        decoder.setStream(url);
        QVERIFY(decoder.isRunning());
        QCOMPARE(decoder.audioThread(), sound);
        QCOMPARE(server->clients(), 1);

        const QString other = QStringLiteral("rtsp://%1:554/stream").arg(qEnvironmentVariable("PXG_CAMERA_ADDR"));
        decoder.setStream(other);
        QCOMPARE(decoder.stream(), other);
        const int before = w.count;
        QTRY_VERIFY_WITH_TIMEOUT(w.count >= before + 5, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 2, 20000);
        QCOMPARE(w.wrong, 0);
    }

    // A server that accepts and never answers: stop, a new address and the destructor each end the hung open
    // instead of waiting it out.
    void stopDuringHungOpen()
    {
        serve({"--hang"});
        // The open waits for the answer for the network time-out from its request on: a run that waited it out
        // would end no sooner than the time-out after its start.
        const qint64 bound = ioTimeoutMs();
        QElapsedTimer timer;
        {
            ClStreamDecoder decoder;
            QueuedCounter errors(&decoder, &ClStreamDecoder::sigError);
            timer.start();
            decoder.setStream(SimRtspProcess::url());
            // The server has the connection: the open waits for its answer.
            QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 1, bound);
            QVERIFY(decoder.isRunning());
            decoder.stop();
            QVERIFY2(timer.elapsed() < bound, qPrintable(QString::number(timer.elapsed())));
            QVERIFY(!decoder.isRunning());
            QCoreApplication::sendPostedEvents();
            QCOMPARE(errors.count(), 0); // a run ended on request reports nothing

            timer.start();
            decoder.setStream(SimRtspProcess::url());
            QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 2, bound);
            QElapsedTimer next;
            next.start();
            decoder.setStream(QStringLiteral("rtsp://%1:554/stream").arg(qEnvironmentVariable("PXG_CAMERA_ADDR")));
            QVERIFY2(timer.elapsed() < bound, qPrintable(QString::number(timer.elapsed())));
            timer = next;
            QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 3, bound);
        }
        QVERIFY2(timer.elapsed() < bound, qPrintable(QString::number(timer.elapsed())));
    }

    void refusedAndEmptyAddresses()
    {
        ClStreamDecoder decoder;
        QueuedCounter errors(&decoder, &ClStreamDecoder::sigError);
        QSignalSpy pictures(&decoder, &ClStreamDecoder::sigImage);
        decoder.setStream(QString());
        QVERIFY(decoder.wait(1000));
        QTest::qWait(100);
        QCOMPARE(errors.count(), 0);

        // Nothing listens on 554 now.
        decoder.setStream(SimRtspProcess::url());
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("init 0x")));
        QCOMPARE(pictures.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStreamDecoder)
#include "tst_streamdecoder.moc"
