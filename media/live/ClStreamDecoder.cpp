/*
 * Opens a network stream on its own thread, picks the first video and audio streams whose decoders
 * open, and feeds them: video packets go to a ClDecodeFrame thread, while audio packets are
 * decoded here and handed to a ClPlayAudioThread. setStream restarts the run for a new address;
 * stop raises the abort flag, which the read loop and the library's interrupt callback both poll,
 * joins the run and only then deletes the sub-threads. Run holds what one run opened and frees it
 * when run returns, except the video decoder, which ClDecodeFrame takes over. Errors go through
 * fail, which stays silent for a run ended on request.
 */
#include "ClStreamDecoder.h"

#include "ClDecodeFrame.h"
#include "ClPlayAudioThread.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

namespace {
// Used when the stream gives no frame rate: 1000 / 30 = 33.33 ms per frame.
constexpr double kFallbackFps = 30.0;

QString errorHex(int code)
{
    // Library errors are negative, so the code is negated before printing: -255 prints as "ff".
    return QString::number(static_cast<unsigned int>(-code), 16);
}
} // namespace

// What one run opened; released at its end.
struct ClStreamDecoder::Run
{
    AVFormatContext* input = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    double periodTicks = 0.0;
    // Packets are dropped until a key packet comes.
    bool keyWait = true;
    // The time stamp of the last queued video packet, in stream ticks, for spotting gaps.
    qint64 lastVideoPts = 0;
    // The sub-threads are not freed by Run; deleteSubThreads deletes them once the run has been
    // joined.
    ClDecodeFrame* decode = nullptr;
    ClPlayAudioThread* sound = nullptr;

    ~Run()
    {
        // Each of these accepts a null pointer, and the video decoder is null once it has been
        // handed over.
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&input);
    }
};

ClStreamDecoder::ClStreamDecoder(QObject* parent) : QThread(parent) {}

ClStreamDecoder::~ClStreamDecoder()
{
    // The abort flag and the interrupt callback end the run within a library poll (100 ms) or one packet.
    m_bAbort = true;
    wait();
    m_runEnd.joined();
    deleteSubThreads();
}

// Limits library logging to errors and sets up the network layer before any stream is opened.
void ClStreamDecoder::avStreamInit()
{
    av_log_set_level(AV_LOG_ERROR);
    avformat_network_init();
    registerAvImage();
}

void ClStreamDecoder::avStreamDeinit()
{
    avformat_network_deinit();
}

int ClStreamDecoder::interruptCallback(void* opaque)
{
    // A nonzero return makes the library abandon the blocking call it is in.
    return static_cast<ClStreamDecoder*>(opaque)->m_bAbort.load() ? 1 : 0;
}

void ClStreamDecoder::setStream(const QString& url)
{
    // Only a running stream with the same address is kept; a stopped one is opened again.
    if (isRunning() && url == m_strUrl)
        return;
    // stop joins the old run and deletes its sub-threads before the flag is cleared for the new
    // one.
    stop();
    m_bAbort = false;
    m_strUrl = url;
    start(QThread::InheritPriority);
}

void ClStreamDecoder::stop()
{
    m_bAbort = true;
    // The sub-threads go only once the run has stopped handing them data.
    wait();
    m_runEnd.joined();
    deleteSubThreads();
}

int ClStreamDecoder::queuedPackets() const
{
    ClDecodeFrame* decode = m_pDecode.load();
    return decode ? decode->queued() : 0;
}

int ClStreamDecoder::droppedPictures() const
{
    ClDecodeFrame* decode = m_pDecode.load();
    return decode ? decode->dropped() : 0;
}

void ClStreamDecoder::deleteSubThreads()
{
    // Clearing the pointer before the delete makes queuedPackets and droppedPictures see null
    // instead of a deleted object.
    delete m_pDecode.exchange(nullptr);
    delete m_pAudio.exchange(nullptr);
}

void ClStreamDecoder::fail(const QString& text)
{
    // A run ended on request reports nothing.
    if (m_bAbort)
        return;
    qDebug().noquote() << text;
    emit sigError();
}

// The input with the interrupt callback in place before the open, so a stop interrupts a hung open too.
AVFormatContext* ClStreamDecoder::openInput()
{
    AVFormatContext* input = avformat_alloc_context();
    if (!input) {
        fail(QStringLiteral("init 0x%1").arg(errorHex(AVERROR(ENOMEM))));
        return nullptr;
    }
    input->interrupt_callback.callback = &ClStreamDecoder::interruptCallback;
    input->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    // A 3000000-byte receive buffer and an I/O timeout; over TCP the stream is read on the RTSP
    // connection.
    av_dict_set(&options, "buffer_size", "3000000", 0);
    av_dict_set(&options, "timeout", kIoTimeoutUs, 0);
    if (m_bUseTcp) {
        av_dict_set(&options, "rtsp_transport", "tcp", 0);
        av_dict_set(&options, "sdp_flags", "rtcp_to_source", 0);
    }
    const QByteArray address = m_strUrl.toLatin1();
    const int rc = avformat_open_input(&input, address.constData(), nullptr, &options);
    // Frees whatever options the open did not consume.
    av_dict_free(&options);
    if (rc < 0) {
        // The library has freed the context.
        fail(QStringLiteral("init 0x%1").arg(errorHex(rc)));
        return nullptr;
    }
    return input;
}

void ClStreamDecoder::run()
{
    const ClRunEnd::Mark mark(m_runEnd);
    if (m_strUrl.isEmpty())
        return;
    Run r;
    r.input = openInput();
    if (!r.input)
        return;
    // Packets the probe reads are not kept for the reading loop.
    r.input->flags |= AVFMT_FLAG_NOBUFFER;
    const int rc = avformat_find_stream_info(r.input, nullptr);
    if (rc < 0) {
        fail(QStringLiteral("find stream 0x%1").arg(errorHex(rc)));
        return;
    }
    // Logs the streams found, for diagnosis.
    av_dump_format(r.input, 0, m_strUrl.toLatin1().constData(), 0);
    if (!chooseStreams(r)) {
        fail(QStringLiteral("no video stream"));
        return;
    }
    startDecodeThread(r);
    // A stop asked during set-up skips the reading loop.
    if (!m_bAbort)
        readLoop(r);
}

bool ClStreamDecoder::chooseStreams(Run& r)
{
    // A stream whose decoder fails to open leaves its index at -1, so a later stream of that type
    // is tried; the loop ends once both are found.
    for (unsigned int i = 0; i < r.input->nb_streams && (r.videoIndex < 0 || r.audioIndex < 0); ++i) {
        const AVMediaType type = r.input->streams[i]->codecpar->codec_type;
        if (r.videoIndex < 0 && type == AVMEDIA_TYPE_VIDEO)
            openVideo(r, static_cast<int>(i));
        else if (r.audioIndex < 0 && type == AVMEDIA_TYPE_AUDIO)
            openAudio(r, static_cast<int>(i));
    }
    return r.videoIndex >= 0;
}

namespace {
AVCodecContext* makeDecoder(const AVStream* stream, AVDictionary** options, int* rc)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *rc = AVERROR_DECODER_NOT_FOUND;
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) {
        *rc = AVERROR(ENOMEM);
        return nullptr;
    }
    *rc = avcodec_parameters_to_context(context, stream->codecpar);
    if (*rc >= 0) {
        context->pkt_timebase = stream->time_base;
        *rc = avcodec_open2(context, codec, options);
    }
    // On failure the context is freed and set to null, so the caller gets null with the error code
    // in rc.
    if (*rc < 0)
        avcodec_free_context(&context);
    return context;
}
} // namespace

bool ClStreamDecoder::openVideo(Run& r, int index)
{
    AVDictionary* options = nullptr;
    // Decoder options favoring speed; av_dict_free drops any the decoder does not use.
    av_dict_set(&options, "idct", "simplemmx", 0);
    av_dict_set(&options, "flags2", "fast", 0);
    av_dict_set(&options, "skip_frame", "default", 0);
    int rc = 0;
    AVCodecContext* context = makeDecoder(r.input->streams[index], &options, &rc);
    av_dict_free(&options);
    if (!context) {
        qDebug().noquote() << QString::asprintf("ERROR avcodec_open2 : 0x%08x", static_cast<unsigned int>(rc));
        return false;
    }
    r.video = context;
    r.videoIndex = index;
    return true;
}

bool ClStreamDecoder::openAudio(Run& r, int index)
{
    int rc = 0;
    AVCodecContext* context = makeDecoder(r.input->streams[index], nullptr, &rc);
    if (!context)
        return false;
    r.audio = context;
    r.audioIndex = index;
    auto* sound = new ClPlayAudioThread;
    // Created on the run thread, the sound thread is moved to the thread this object belongs to,
    // where it is later deleted.
    sound->moveToThread(thread());
    // A failed init leaves the sound thread dropping every frame, but the audio stream stays
    // chosen.
    sound->init(context);
    r.sound = sound;
    m_pAudio = sound;
    return true;
}

double ClStreamDecoder::framePeriodMs(int avgNum, int avgDen, int realNum, int realDen)
{
    // The average rate comes first, then the real base rate: 25/1 gives 40 ms, 30000/1001 gives
    // 33.367 ms.
    if (avgNum > 0 && avgDen > 0)
        return 1000.0 * avgDen / avgNum;
    if (realNum > 0 && realDen > 0)
        return 1000.0 * realDen / realNum;
    return 1000.0 / kFallbackFps;
}

void ClStreamDecoder::startDecodeThread(Run& r)
{
    const AVStream* stream = r.input->streams[r.videoIndex];
    const double tickMs =
        (stream->time_base.num > 0 && stream->time_base.den > 0) ? av_q2d(stream->time_base) * 1000.0 : 0.0;
    qDebug().noquote() << QString::asprintf("avg_frame_rate %d %d dTimeBase %f", stream->avg_frame_rate.den,
                                            stream->avg_frame_rate.num, tickMs);
    const double periodMs = framePeriodMs(stream->avg_frame_rate.num, stream->avg_frame_rate.den,
                                          stream->r_frame_rate.num, stream->r_frame_rate.den);
    // The frame period in stream ticks: 40 ms with a 1/90000 time base is 40 / (1000/90000) = 3600
    // ticks.
    r.periodTicks = tickMs > 0.0 ? periodMs / tickMs : 0.0;

    auto* decode = new ClDecodeFrame;
    decode->moveToThread(thread());
    connect(decode, &ClDecodeFrame::sigImage, this, &ClStreamDecoder::sigImage);
    connect(decode, &ClDecodeFrame::sigChangeResolution, this, &ClStreamDecoder::sigChangeResolution);
    r.decode = decode;
    m_pDecode = decode;
    // The decode thread may still be decoding when this run ends: the video decoder goes with it.
    decode->init(r.video, r.periodTicks, periodMs);
    decode->adoptCodec();
    // Nulled so Run's destructor does not free the decoder that ClDecodeFrame now owns.
    r.video = nullptr;
}

void ClStreamDecoder::readLoop(Run& r)
{
    r.keyWait = true;
    r.lastVideoPts = 0;
    AVPacket* packet = av_packet_alloc();
    if (!packet) {
        fail(QStringLiteral("Failed to av_read_frame"));
        return;
    }
    while (!m_bAbort) {
        const int rc = av_read_frame(r.input, packet);
        // EAGAIN without data is no failure, so reading goes on; any other error, end of stream
        // included, ends the run with an error.
        if (rc == AVERROR(EAGAIN) && !packet->buf) {
            qDebug().noquote() << QStringLiteral("got EAGAIN");
            continue;
        }
        if (rc < 0) {
            fail(QStringLiteral("Failed to av_read_frame"));
            av_packet_unref(packet);
            break;
        }
        // Packets of other streams are dropped.
        if (packet->stream_index == r.videoIndex)
            handleVideo(r, packet);
        else if (r.sound && packet->stream_index == r.audioIndex)
            handleAudio(r, packet);
        // The packet can be reused because addPacket keeps its own copy of the payload.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
}

void ClStreamDecoder::handleVideo(Run& r, const AVPacket* packet)
{
    const bool key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
    if (r.keyWait) {
        if (!key)
            return;
        r.keyWait = false;
    }
    // A corrupt packet is dropped, and decoding waits for the next key packet.
    if (packet->flags & AV_PKT_FLAG_CORRUPT) {
        qDebug().noquote() << QStringLiteral("Packet is corrupt");
        r.keyWait = true;
        return;
    }
    // A time stamp beyond the last one plus a frame means a lost packet; a packet without a duration steps by
    // the frame period.
    if (!key && packet->pts != AV_NOPTS_VALUE) {
        const qint64 step = packet->duration > 0 ? packet->duration : static_cast<qint64>(r.periodTicks);
        // With 3600 ticks per frame and the last stamp at 3600, a packet stamped 7200 is queued,
        // while one stamped 10800 starts a wait for a key packet.
        if (packet->pts > r.lastVideoPts + step) {
            r.keyWait = true;
            return;
        }
    }
    r.decode->addPacket(packet);
    if (packet->pts != AV_NOPTS_VALUE)
        r.lastVideoPts = packet->pts;
}

void ClStreamDecoder::handleAudio(Run& r, const AVPacket* packet)
{
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return;
    // Each packet sent yields at most one received frame here; addAudio leaves the frame to this
    // method, which frees it.
    if (avcodec_send_packet(r.audio, packet) >= 0 && avcodec_receive_frame(r.audio, frame) >= 0)
        r.sound->addAudio(frame);
    av_frame_free(&frame);
}
