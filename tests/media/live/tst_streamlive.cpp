// A Motion-JPEG camera faster than the decoder, through the RTSP server in the harness's camera namespace (one
// 1080p picture sent 240 times a second): the waiting pictures stay bounded, the heap stays flat and the pictures
// keep coming.
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"
#include "SimRtspProcess.h"

#include <QFile>
#include <QtTest>

#include <cstdio>
#include <limits>

// GCC names a sanitizer build by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PXG_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PXG_SANITIZER_HEAP 1
#endif
#endif

#ifdef PXG_SANITIZER_HEAP
#include <cstddef>
// The sanitizers' allocator (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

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

// Heap memory in use (allocated and not yet freed) in MB: what piles up, without what the allocator keeps for later
// or a sanitizer holds back after a free.
double heapInUseMb()
{
#ifdef PXG_SANITIZER_HEAP
    const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    const double bytes = static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
#endif
    return bytes / (1024.0 * 1024.0);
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

    // 15 s of a stream faster than any decoder: pictures are dropped, never more than one waits, the heap's floor
    // rises by less than a few pictures between the third second and the end, and pictures arrive to the end.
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
        // The heap's lowest point from the 3rd to the 6th second and in the last three: the demuxer's queue of
        // packets that came out of order (up to 500 receive buffers of 80 kB, 40 MB) fills and empties on its own
        // when the stream loses packets, so only a rising floor is something piling up.
        double earlyFloor = std::numeric_limits<double>::max();
        double lateFloor = std::numeric_limits<double>::max();
        double highest = 0.0;
        double residentAt3s = -1.0;
        int most = 0;
        int lastSecond = 0;
        while (clock.elapsed() < 15000) {
            QTest::qWait(50);
            most = qMax(most, decoder.queuedPackets());
            const qint64 now = clock.elapsed();
            const double heap = heapInUseMb();
            highest = qMax(highest, heap);
            if (now >= 3000 && now < 6000)
                earlyFloor = qMin(earlyFloor, heap);
            else if (now >= 12000)
                lateFloor = qMin(lateFloor, heap);
            if (residentAt3s < 0 && now >= 3000)
                residentAt3s = residentMb();
            if (now < 14000)
                lastSecond = pictures;
        }
        const double residentAtEnd = residentMb();
        const int shown = pictures;
        const int dropped = decoder.droppedPictures();
        decoder.stop();
        // Every check says the whole run's figures, so a failure on another machine tells what happened.
        const QByteArray figures = QStringLiteral("%1 pictures shown (%2 before the last second), %3 dropped, %4 of "
                                                  "the wrong size, %5 errors, at most %6 waiting, heap in use: "
                                                  "lowest %7 MB in the 3rd-6th s, %8 MB in the last 3 s, highest "
                                                  "%9 MB; resident %10 -> %11 MB")
                                       .arg(shown)
                                       .arg(lastSecond)
                                       .arg(dropped)
                                       .arg(wrongSize)
                                       .arg(errors.count())
                                       .arg(most)
                                       .arg(earlyFloor, 0, 'f', 1)
                                       .arg(lateFloor, 0, 'f', 1)
                                       .arg(highest, 0, 'f', 1)
                                       .arg(residentAt3s, 0, 'f', 0)
                                       .arg(residentAtEnd, 0, 'f', 0)
                                       .toUtf8();
        fprintf(stderr, "%s\n", figures.constData());
        QVERIFY2(errors.count() == 0, figures.constData());
        QVERIFY2(wrongSize == 0, figures.constData());
        QVERIFY2(most <= 1, figures.constData());
        // Four RGB pictures of this size are 25 MB; a queue without bound grows by about 50 MB a second at this
        // rate, so hundreds over the run. The heap in use is measured, not the resident memory, which moves with
        // what the allocator (or a sanitizer's quarantine of freed memory) keeps for later.
        QVERIFY2(lateFloor - earlyFloor < 40.0, figures.constData());
        QVERIFY2(shown > lastSecond, figures.constData());
        QVERIFY2(dropped > 0, figures.constData());
    }
};

QTEST_GUILESS_MAIN(TestStreamLive)
#include "tst_streamlive.moc"
