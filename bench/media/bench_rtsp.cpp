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
#include "SimRtspProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kStampBits = 32;
constexpr int kBandRows = 16;
constexpr double kPeriodMs = 1000.0 / 30;
constexpr int kCpuRounds = 5;

double nowMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// (largest - smallest) / median.
double spread(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double middle = median(values);
    return middle > 0 ? (*high - *low) / middle : -1.0;
}

// The capture clock in the top bands of the picture; false when the two bands disagree.
bool readStamp(const QImage& image, quint32* stamp)
{
    const int block = image.width() / kStampBits;
    quint32 bits = 0;
    quint32 inverted = 0;
    for (int i = 0; i < kStampBits; ++i) {
        const int x = i * block + block / 2;
        bits = (bits << 1) | (qGray(image.pixel(x, kBandRows / 2)) > 128 ? 1u : 0u);
        inverted = (inverted << 1) | (qGray(image.pixel(x, kBandRows + kBandRows / 2)) > 128 ? 1u : 0u);
    }
    *stamp = bits;
    return bits == ~inverted;
}

// Milliseconds from capture to arrival, per picture, after a warm-up.
std::vector<double> latencies(int frames, int* unreadable)
{
    std::vector<double> out;
    ClStreamDecoder decoder;
    QEventLoop loop;
    int seen = 0;
    QObject::connect(&decoder, &ClStreamDecoder::sigImage, &loop, [&](const ClAvImage& img) {
        const quint32 now = static_cast<quint32>(static_cast<qint64>(nowMs(CLOCK_MONOTONIC) * 1000.0));
        if (++seen <= 30)
            return;
        quint32 stamp = 0;
        if (!readStamp(img.image, &stamp)) {
            ++*unreadable;
            return;
        }
        out.push_back(static_cast<quint32>(now - stamp) / 1000.0);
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
    AVFormatContext* input = nullptr;
    const QByteArray url = SimRtspProcess::url().toLatin1();
    if (avformat_open_input(&input, url.constData(), nullptr, nullptr) < 0)
        return -1.0;
    std::vector<double> times;
    if (avformat_find_stream_info(input, nullptr) >= 0) {
        const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodec* codec = avcodec_find_decoder(input->streams[video]->codecpar->codec_id);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, input->streams[video]->codecpar);
        avcodec_open2(ctx, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* sws = nullptr;
        std::vector<uint8_t> rgb;
        while (static_cast<int>(times.size()) < frames && av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == video) {
                const double start = nowMs(CLOCK_MONOTONIC);
                if (avcodec_send_packet(ctx, packet) >= 0 && avcodec_receive_frame(ctx, frame) >= 0) {
                    sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format),
                                               frame->width, frame->height, AV_PIX_FMT_RGB24, 0, nullptr, nullptr,
                                               nullptr);
                    rgb.resize(static_cast<size_t>(frame->width) * frame->height * 3);
                    uint8_t* planes[4] = {rgb.data()};
                    int strides[4] = {frame->width * 3};
                    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
                    times.push_back(nowMs(CLOCK_MONOTONIC) - start);
                }
            }
            av_packet_unref(packet);
        }
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
    }
    avformat_close_input(&input);
    return median(times);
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
    if (!SimRtspProcess::available()) {
        std::fprintf(stderr, "run inside the namespace harness: pxg-netns %s\n", argv[0]);
        return 2;
    }
    qputenv("XDG_RUNTIME_DIR", "/nonexistent"); // video only: no sound server is needed
    ClStreamDecoder::avStreamInit();

    double latency = -1.0;
    double decode = -1.0;
    int unreadable = 0;
    {
        SimRtspProcess server;
        if (!server.start({"--stamp", "--audio", "off"})) {
            std::fprintf(stderr, "the RTSP server did not start\n");
            return 1;
        }
        latency = median(latencies(std::min(frames, 150), &unreadable));
        decode = decodeMs(60);
    }
    std::vector<double> oursRounds;
    std::vector<double> theirsRounds;
    {
        SimRtspProcess server;
        if (!server.start({"--audio", "off"})) {
            std::fprintf(stderr, "the RTSP server did not start\n");
            return 1;
        }
        for (int round = 0; round < kCpuRounds; ++round) {
            oursRounds.push_back(decoderCpuMs(frames));
            theirsRounds.push_back(ffmpegCpuMs(frames));
        }
    }
    const double ours = *std::min_element(oursRounds.begin(), oursRounds.end()) < 0 ? -1.0 : median(oursRounds);
    const double theirs =
        *std::min_element(theirsRounds.begin(), theirsRounds.end()) < 0 ? -1.0 : median(theirsRounds);
    std::vector<double> ratios;
    for (int round = 0; round < kCpuRounds; ++round)
        ratios.push_back(oursRounds[size_t(round)] / theirsRounds[size_t(round)]);
    if (latency < 0 || decode < 0 || ours < 0 || theirs < 0) {
        std::fprintf(stderr, "a measurement failed (latency %.2f, decode %.2f, decoder %.2f, ffmpeg %.2f)\n",
                     latency, decode, ours, theirs);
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
