/*
 * Supplies the RTSP benchmarks with a millisecond clock, a reader for the 32-bit capture stamp
 * painted into the top rows of each picture, and a reference FFmpeg decode that times each
 * picture's decode and RGB 24 conversion. It also reads the one-minute load average and checks the
 * harness before a run. readStamp feeds stampAgeMs. decodeTimesMs runs timedDecode over the
 * packets it reads, either as they arrive or all together afterwards. prepareHarness initialises
 * FFmpeg through ClStreamDecoder::avStreamInit, and startServer launches the simulated server.
 */
#include "RtspBenchTools.h"

#include "ClStreamDecoder.h"
#include "SimRtspProcess.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rtspbench {

namespace {
constexpr int kStampBits = 32;
constexpr int kBandRows = 16;
} // namespace

double nowMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

bool readStamp(const QImage& image, quint32* stamp)
{
    // The stamp spans 32 blocks across the width, one bit each: a 1280-pixel picture gives
    // 40-pixel blocks, sampled at x = 20, 60, and so on. The picture needs two bands of 16 rows.
    const int block = image.width() / kStampBits;
    if (block <= 0 || image.height() < 2 * kBandRows)
        return false;
    quint32 bits = 0;
    quint32 inverted = 0;
    for (int i = 0; i < kStampBits; ++i) {
        const int x = i * block + block / 2;
        // The first band, sampled on row 8, holds the stamp most significant bit first. The second
        // band, sampled on row 24, holds its complement.
        bits = (bits << 1) | (qGray(image.pixel(x, kBandRows / 2)) > 128 ? 1u : 0u);
        inverted = (inverted << 1) | (qGray(image.pixel(x, kBandRows + kBandRows / 2)) > 128 ? 1u : 0u);
    }
    *stamp = bits;
    // The stamp is written out even when this check fails, but then the caller must ignore it.
    return bits == ~inverted;
}

bool stampAgeMs(const QImage& image, double atMs, double* ageMs)
{
    quint32 stamp = 0;
    if (!readStamp(image, &stamp))
        return false;
    // Only the low 32 bits of microseconds are kept, as in the stamp, so the unsigned difference
    // stays right across a wrap: a now of 5 after a stamp of 0xFFFFFFFB gives 10 us.
    const auto now = static_cast<quint32>(static_cast<qint64>(atMs * 1000.0));
    *ageMs = static_cast<quint32>(now - stamp) / 1000.0;
    return true;
}

namespace {
// Milliseconds of one decode and RGB 24 conversion of the packet; -1 when no picture came out.
double timedDecode(AVCodecContext* ctx, const AVPacket* packet, AVFrame* frame, SwsContext** sws,
                   std::vector<uint8_t>* rgb)
{
    const double start = nowMs(CLOCK_MONOTONIC);
    // A packet that does not give a picture straight away counts as a failure and is left out of
    // the times.
    if (avcodec_send_packet(ctx, packet) < 0 || avcodec_receive_frame(ctx, frame) < 0)
        return -1.0;
    *sws = sws_getCachedContext(*sws, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                frame->height, AV_PIX_FMT_RGB24, 0, nullptr, nullptr, nullptr);
    // The cached scaler and the rgb buffer are reused across calls, so only the first picture or a
    // change of size pays to set them up, and that cost falls inside the timing.
    rgb->resize(static_cast<size_t>(frame->width) * frame->height * 3);
    uint8_t* planes[4] = {rgb->data()};
    int strides[4] = {frame->width * 3};
    sws_scale(*sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return nowMs(CLOCK_MONOTONIC) - start;
}
} // namespace

std::vector<double> decodeTimesMs(const QString& url, int frames, DecodeTiming timing)
{
    AVFormatContext* input = nullptr;
    const QByteArray address = url.toLatin1();
    if (avformat_open_input(&input, address.constData(), nullptr, nullptr) < 0)
        return {};
    std::vector<double> times;
    if (avformat_find_stream_info(input, nullptr) >= 0) {
        const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodec* codec = video >= 0 ? avcodec_find_decoder(input->streams[video]->codecpar->codec_id) : nullptr;
        AVCodecContext* ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* sws = nullptr;
        std::vector<uint8_t> rgb;
        std::vector<AVPacket*> kept;
        if (ctx && packet && frame && avcodec_parameters_to_context(ctx, input->streams[video]->codecpar) >= 0
            && avcodec_open2(ctx, codec, nullptr) >= 0) {
            // Kept packets count towards frames, so BackToBack reads as many pictures as it later
            // decodes.
            while (static_cast<int>(times.size() + kept.size()) < frames && av_read_frame(input, packet) >= 0) {
                if (packet->stream_index == video && timing == DecodeTiming::BackToBack) {
                    // BackToBack only clones here, which keeps network reads out of every timing
                    // and lets the decodes run later with no wait between them.
                    kept.push_back(av_packet_clone(packet));
                } else if (packet->stream_index == video) {
                    const double ms = timedDecode(ctx, packet, frame, &sws, &rgb);
                    if (ms >= 0)
                        times.push_back(ms);
                }
                // Unreferencing lets av_read_frame reuse the packet; each clone holds its own
                // reference.
                av_packet_unref(packet);
            }
            for (AVPacket* waiting : kept) {
                const double ms = waiting ? timedDecode(ctx, waiting, frame, &sws, &rgb) : -1.0;
                if (ms >= 0)
                    times.push_back(ms);
            }
        }
        // The clones are freed even when the decoder did not open.
        for (AVPacket* waiting : kept)
            av_packet_free(&waiting);
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
    }
    avformat_close_input(&input);
    return times;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1.0;
    // -1 when the file cannot be opened.
    return file.readAll().split(' ').value(0).toDouble();
}

bool prepareHarness(const char* program)
{
    if (!SimRtspProcess::available()) {
        std::fprintf(stderr, "run inside the namespace harness: pxg-netns %s\n", program);
        return false;
    }
    qputenv("XDG_RUNTIME_DIR", "/nonexistent"); // video only: no sound server is needed
    ClStreamDecoder::avStreamInit();
    return true;
}

bool startServer(SimRtspProcess& server, const QStringList& args)
{
    if (server.start(args))
        return true;
    std::fprintf(stderr, "the RTSP server did not start\n");
    return false;
}

} // namespace rtspbench
