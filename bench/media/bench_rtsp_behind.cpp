// A Motion-JPEG network camera faster than the decoder, over the two namespaces of the test harness: a 1920x1080
// picture (FFmpeg's RTP/JPEG reader takes no side over 2040) carrying the server's capture clock in its top bands,
// sent at about twice the rate this machine decodes it. The decoder keeps one picture waiting and drops the rest.
//   Reference: one decode and RGB 24 conversion of the stream's pictures, timed here on 60 pictures of the same
//   stream sent at 30 a second, read first and then decoded one after the other (a decoder that is never idle,
//   as one behind the stream), before the run and after it; the send rate is twice the rate of the decodes timed
//   before (rounded), the reference is the median of all of them.
//   Latency: from the capture clock to the picture's arrival on the GUI thread, every picture over the run,
//   median and 95th percentile, against two frame periods (at the send rate) plus one decode. Goal: at most 1.
//   Memory: the process's resident memory, sampled every 100 ms over the run: its growth from 10 s to the end.
//   Goal: under 5 MB, less than one RGB picture of this size (nothing piles up).
//   Also printed: pictures shown and dropped a second (those sent and not counted were lost before the decoder),
//   the most packets seen waiting for the decoder, the bytes waiting in the socket receive queues (data the
//   demultiplexing thread has not read yet: latency before the decoder), the load average.
// Usage: pxg-netns build/bench/media/bench_rtsp_behind [seconds]   (60 by default, at least 20)
#include "ClStreamDecoder.h"
#include "RtspBenchTools.h"
#include "SimRtspProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

using namespace rtspbench;

namespace {

constexpr const char* kSize = "1920x1080";
constexpr int kSlowFps = 30;
constexpr int kDecodes = 60;
constexpr int kWarmUpPictures = 30;
constexpr int kSampleMs = 100;
constexpr double kSettledS = 10.0;
constexpr double kFlatMb = 5.0;

// Resident memory of this process in MB; -1 when unreadable.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20) : -1.0;
}

// Bytes waiting in the receive queues of this namespace's UDP sockets (the stream's RTP and RTCP): network
// data the demultiplexing thread has not read yet; -1 when unreadable.
double socketQueueKb()
{
    QFile udp(QStringLiteral("/proc/net/udp"));
    if (!udp.open(QIODevice::ReadOnly))
        return -1.0;
    udp.readLine(); // the column names
    qint64 bytes = 0;
    while (!udp.atEnd()) {
        // "sl local rem st tx_queue:rx_queue ..."
        const QList<QByteArray> fields = udp.readLine().simplified().split(' ');
        if (fields.size() > 4)
            bytes += fields.at(4).split(':').value(1).toLongLong(nullptr, 16);
    }
    return bytes / 1024.0;
}

QStringList serverArgs(int fps)
{
    return {"--still", "--stamp", "--audio", "off", "--size", kSize, "--fps", QString::number(fps)};
}

struct Run
{
    std::vector<double> latencies;
    std::vector<std::pair<double, double>> resident; // seconds into the run, MB
    std::vector<double> socketKb;
    int unreadable = 0;
    int shown = 0;
    int dropped = 0;
    int mostWaiting = 0;
    double seconds = 0.0;
    bool failed = false;
};

// The stream for the given time after a warm-up: every picture's latency, the resident memory, the queue.
Run behind(int seconds)
{
    Run run;
    ClStreamDecoder decoder;
    QEventLoop loop;
    QElapsedTimer clock;
    int seen = 0;
    int droppedAtStart = 0;
    QObject::connect(&decoder, &ClStreamDecoder::sigImage, &loop, [&](const ClAvImage& img) {
        const double now = nowMs(CLOCK_MONOTONIC);
        if (++seen <= kWarmUpPictures) {
            if (seen == kWarmUpPictures) {
                droppedAtStart = decoder.droppedPictures();
                clock.start();
                run.resident.emplace_back(0.0, residentMb());
            }
            return;
        }
        ++run.shown;
        double age = 0.0;
        if (stampAgeMs(img.image, now, &age))
            run.latencies.push_back(age);
        else
            ++run.unreadable;
    });
    QObject::connect(&decoder, &ClStreamDecoder::sigError, &loop, [&] {
        run.failed = true;
        loop.quit();
    });
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &loop, [&] {
        if (!clock.isValid())
            return;
        run.mostWaiting = std::max(run.mostWaiting, decoder.queuedPackets());
        run.socketKb.push_back(socketQueueKb());
        const double at = clock.elapsed() / 1000.0;
        run.resident.emplace_back(at, residentMb());
        if (at >= seconds) {
            run.dropped = decoder.droppedPictures() - droppedAtStart;
            run.seconds = at;
            loop.quit();
        }
    });
    sampler.start(kSampleMs);
    QTimer::singleShot(30000, &loop, [&] {
        if (!clock.isValid()) {
            run.failed = true;
            loop.quit();
        }
    });
    decoder.setStream(SimRtspProcess::url());
    loop.exec();
    decoder.stop();
    return run;
}

// Resident memory at the first sample from the given second on, and at the end.
std::pair<double, double> residentFromTo(const Run& run, double from)
{
    for (const auto& [at, mb] : run.resident) {
        if (at >= from)
            return {mb, run.resident.back().second};
    }
    return {-1.0, -1.0};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(20, atoi(argv[1])) : 60;
    if (!prepareHarness(argv[0]))
        return 2;
    const double loadBefore = loadAverage();

    std::vector<double> decodesBefore;
    {
        SimRtspProcess server;
        if (!startServer(server, serverArgs(kSlowFps)))
            return 1;
        decodesBefore = decodeTimesMs(SimRtspProcess::url(), kDecodes, DecodeTiming::BackToBack);
    }
    if (decodesBefore.empty()) {
        std::fprintf(stderr, "the reference decode failed\n");
        return 1;
    }
    const int fps = static_cast<int>(std::lround(2.0 * 1000.0 / median(decodesBefore)));

    Run run;
    {
        SimRtspProcess server;
        if (!startServer(server, serverArgs(fps)))
            return 1;
        run = behind(seconds);
    }
    std::vector<double> decodesAfter;
    {
        SimRtspProcess server;
        if (server.start(serverArgs(kSlowFps)))
            decodesAfter = decodeTimesMs(SimRtspProcess::url(), kDecodes, DecodeTiming::BackToBack);
    }
    const double loadAfter = loadAverage();
    if (run.failed || run.latencies.empty() || decodesAfter.empty()) {
        std::fprintf(stderr, "a measurement failed (stream %s, %zu latencies, %zu decodes after)\n",
                     run.failed ? "failed" : "ran", run.latencies.size(), decodesAfter.size());
        return 1;
    }
    std::vector<double> decodes = decodesBefore;
    decodes.insert(decodes.end(), decodesAfter.begin(), decodesAfter.end());
    const double decode = median(decodes);
    const double periodMs = 1000.0 / fps;
    const double goalMs = 2.0 * periodMs + decode;
    const double latency = median(run.latencies);
    const double latency95 = percentile(run.latencies, 0.95);
    const auto [settledMb, endMb] = residentFromTo(run, kSettledS);
    double peakMb = 0.0;
    for (const auto& sample : run.resident)
        peakMb = std::max(peakMb, sample.second);

    std::printf("%s Motion-JPEG over RTSP between the namespaces, sent faster than it is decoded, %.0f s\n", kSize,
                run.seconds);
    std::printf("load average (1 min) before / after      : %.2f / %.2f on %ld cores\n", loadBefore, loadAfter,
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("one decode + RGB 24 (median), before/after: %.2f ms / %.2f ms, reference %.2f ms\n",
                median(decodesBefore), median(decodesAfter), decode);
    std::printf("sent                                     : %d pictures/s (period %.2f ms)\n", fps, periodMs);
    std::printf("shown / dropped by the decoder           : %.1f / %.1f pictures/s, at most %d packet waiting\n",
                run.shown / run.seconds, run.dropped / run.seconds, run.mostWaiting);
    std::printf("waiting in the sockets (sampled)         : median %.0f KB, largest %.0f KB\n", median(run.socketKb),
                percentile(run.socketKb, 1.0));
    std::printf("latency, capture to GUI thread           : median %.2f ms, 95th percentile %.2f ms, "
                "largest %.2f ms (%zu pictures, %d unreadable)\n",
                latency, latency95, percentile(run.latencies, 1.0), run.latencies.size(), run.unreadable);
    std::printf("two frame periods + one decode           : %.2f ms + %.2f ms = %.2f ms\n", 2.0 * periodMs, decode,
                goalMs);
    std::printf("latency ratio                            : median %.3f, 95th percentile %.3f (goal <= 1)\n",
                latency / goalMs, latency95 / goalMs);
    std::printf("resident memory at %.0f s / end / peak      : %.1f / %.1f / %.1f MB\n", kSettledS, settledMb, endMb,
                peakMb);
    std::printf("memory growth from %.0f s to the end       : %.1f MB (goal < %.0f MB)\n", kSettledS, endMb - settledMb,
                kFlatMb);
    ClStreamDecoder::avStreamDeinit();
    return 0;
}
