// The RTSP decoder at 720p30 Motion-JPEG over the two namespaces of the test harness.
//   Latency: the server writes its capture clock into each picture; the time from there to the picture's arrival
//   on the GUI thread, against one frame period plus one decode (decode and RGB conversion of the same stream's
//   pictures, timed here). Goal: at most 1.
//   CPU: process CPU per picture over the second half of 2 x frames pictures (the steady cost, without the start),
//   against the ffmpeg program reading the same stream for the same pictures to a null output (RGB 24, as the
//   decoder converts), its CPU at the middle read from /proc as its progress passes it, in alternating rounds
//   (the machine may be busy): the ratio of each round, their median and spread ((largest - smallest) / median).
//   Goal: median at most 1.1, spread under 15 %.
// Usage: pxg-netns build/bench/media/bench_rtsp [frames]
#include "ClStreamDecoder.h"
#include "RtspBenchTools.h"
#include "SimRtspProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace rtspbench;

namespace {

constexpr double kPeriodMs = 1000.0 / 30;
constexpr int kCpuRounds = 5;

// Milliseconds from capture to arrival, per picture, after a warm-up.
std::vector<double> latencies(int frames, int* unreadable)
{
    std::vector<double> out;
    ClStreamDecoder decoder;
    QEventLoop loop;
    int seen = 0;
    QObject::connect(&decoder, &ClStreamDecoder::sigImage, &loop, [&](const ClAvImage& img) {
        const double now = nowMs(CLOCK_MONOTONIC);
        if (++seen <= 30)
            return;
        double age = 0.0;
        if (!stampAgeMs(img.image, now, &age)) {
            ++*unreadable;
            return;
        }
        out.push_back(age);
        if (static_cast<int>(out.size()) >= frames)
            loop.quit();
    });
    QObject::connect(&decoder, &ClStreamDecoder::sigError, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    decoder.setStream(SimRtspProcess::url());
    loop.exec();
    decoder.stop();
    return out;
}

// Milliseconds of one decode and RGB 24 conversion of the stream's pictures, as the decode thread does it.
double decodeMs(int frames)
{
    return median(decodeTimesMs(SimRtspProcess::url(), frames));
}

// Process CPU milliseconds per picture over the pictures frames+1 .. 2*frames of one stream: the steady cost,
// without the start (the connection, the probe, the threads).
double decoderCpuMs(int frames)
{
    ClStreamDecoder decoder;
    QEventLoop loop;
    int seen = 0;
    double start = -1.0;
    double end = -1.0;
    QObject::connect(&decoder, &ClStreamDecoder::sigImage, &loop, [&](const ClAvImage&) {
        ++seen;
        if (seen == frames)
            start = nowMs(CLOCK_PROCESS_CPUTIME_ID);
        if (seen == 2 * frames) {
            end = nowMs(CLOCK_PROCESS_CPUTIME_ID);
            loop.quit();
        }
    });
    QObject::connect(&decoder, &ClStreamDecoder::sigError, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    decoder.setStream(SimRtspProcess::url());
    loop.exec();
    decoder.stop();
    return end < 0 ? -1.0 : (end - start) / frames;
}

double childCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec * 1e-3 + usage.ru_stime.tv_sec * 1e3
        + usage.ru_stime.tv_usec * 1e-3;
}

// CPU milliseconds a running process has used so far (user and system, from /proc); -1 when unreadable.
double processCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which ends at the last ')': state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1.0;
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * tick;
}

// The ffmpeg program's CPU milliseconds per picture over the same steady stretch: it reads 2*frames pictures and
// reports its progress; the CPU it has used once it has passed picture frames is taken off its total.
double ffmpegCpuMs(int frames)
{
    const double before = childCpuMs();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-nostdin", "-progress", "pipe:1", "-stats_period", "0.05",
                  "-i", SimRtspProcess::url(), "-an", "-frames:v", QString::number(2 * frames), "-pix_fmt", "rgb24",
                  "-f", "null", "-"});
    if (!ffmpeg.waitForStarted(10000))
        return -1.0;
    QByteArray pending;
    int passed = -1;
    double atPassed = -1.0;
    QElapsedTimer clock;
    clock.start();
    while (ffmpeg.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        ffmpeg.waitForReadyRead(20);
        pending += ffmpeg.readAllStandardOutput();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            if (passed < 0 && line.startsWith("frame=") && line.mid(6).toInt() >= frames) {
                atPassed = processCpuMs(ffmpeg.processId());
                passed = line.mid(6).toInt();
            }
        }
    }
    if (ffmpeg.state() != QProcess::NotRunning)
        ffmpeg.waitForFinished(120000);
    if (ffmpeg.state() != QProcess::NotRunning || ffmpeg.exitCode() != 0 || passed < 0 || atPassed < 0
        || passed >= 2 * frames)
        return -1.0;
    return (childCpuMs() - before - atPassed) / (2 * frames - passed);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(30, atoi(argv[1])) : 150;
    if (!prepareHarness(argv[0]))
        return 2;

    double latency = -1.0;
    double decode = -1.0;
    int unreadable = 0;
    {
        SimRtspProcess server;
        if (!startServer(server, {"--stamp", "--audio", "off"}))
            return 1;
        latency = median(latencies(std::min(frames, 150), &unreadable));
        decode = decodeMs(60);
    }
    std::vector<double> oursRounds;
    std::vector<double> theirsRounds;
    {
        SimRtspProcess server;
        if (!startServer(server, {"--audio", "off"}))
            return 1;
        for (int round = 0; round < kCpuRounds; ++round) {
            oursRounds.push_back(decoderCpuMs(frames));
            theirsRounds.push_back(ffmpegCpuMs(frames));
        }
    }
    const double ours = *std::min_element(oursRounds.begin(), oursRounds.end()) < 0 ? -1.0 : median(oursRounds);
    const double theirs = *std::min_element(theirsRounds.begin(), theirsRounds.end()) < 0 ? -1.0 : median(theirsRounds);
    std::vector<double> ratios;
    for (int round = 0; round < kCpuRounds; ++round)
        ratios.push_back(oursRounds[size_t(round)] / theirsRounds[size_t(round)]);
    if (latency < 0 || decode < 0 || ours < 0 || theirs < 0) {
        std::fprintf(stderr, "a measurement failed (latency %.2f, decode %.2f, decoder %.2f, ffmpeg %.2f)\n", latency,
                     decode, ours, theirs);
        return 1;
    }
    std::printf("720p30 Motion-JPEG over RTSP between the namespaces, CPU over pictures %d..%d of each round, "
                "%d rounds\n",
                frames + 1, 2 * frames, kCpuRounds);
    std::printf("latency, capture to GUI thread (median): %.2f ms (%d pictures unreadable)\n", latency, unreadable);
    std::printf("one frame period + one decode          : %.2f ms + %.2f ms\n", kPeriodMs, decode);
    std::printf("latency ratio                          : %.3f (goal <= 1)\n", latency / (kPeriodMs + decode));
    std::printf("round  decoder ms  ffmpeg ms  ratio   (CPU per picture)\n");
    for (int round = 0; round < kCpuRounds; ++round)
        std::printf("%5d  %10.3f  %9.3f  %.3f\n", round + 1, oursRounds[size_t(round)], theirsRounds[size_t(round)],
                    ratios[size_t(round)]);
    std::printf("decoder CPU per picture (median)       : %.3f ms\n", ours);
    std::printf("ffmpeg -f null CPU per picture (median): %.3f ms\n", theirs);
    std::printf("CPU ratio (median of rounds)           : %.3f (goal <= 1.1), spread %.1f %% (goal < 15 %%)\n",
                median(ratios), spread(ratios) * 100.0);
    ClStreamDecoder::avStreamDeinit();
    return 0;
}
