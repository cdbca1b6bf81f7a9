#include "ClDecodeFrame.h"

#include "ConvertPixelFormat.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

ClDecodeFrame::ClDecodeFrame(QObject* parent) : QThread(parent) {}

ClDecodeFrame::~ClDecodeFrame()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bAbort = true;
    }
    m_wake.notify_all();
    // The loop ends after the packet it is decoding, if any.
    wait();
    m_runEnd.joined();
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_queue.isEmpty()) {
        AVPacket* packet = m_queue.dequeue();
        av_packet_free(&packet);
    }
    sws_freeContext(m_pScaler);
    if (m_bOwnsCodec)
        avcodec_free_context(&m_pCodec);
}

bool ClDecodeFrame::init(AVCodecContext* codec, double periodTicks, double periodMs)
{
    if (isRunning())
        return false;
    qDebug().noquote() << QStringLiteral("start()");
    m_pCodec = codec;
    m_dPeriodTicks = periodTicks;
    m_dPeriodMs = periodMs;
    start(QThread::InheritPriority);
    return true;
}

void ClDecodeFrame::addPacket(const AVPacket* packet)
{
    if (!packet || packet->size <= 0 || !packet->data)
        return;
    AVPacket* copy = av_packet_alloc();
    if (!copy)
        return;
    // av_new_packet pads the payload with the zero bytes the decoder needs.
    if (av_new_packet(copy, packet->size) < 0) {
        av_packet_free(&copy);
        return;
    }
    memcpy(copy->data, packet->data, static_cast<size_t>(packet->size));
    copy->flags = packet->flags;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.enqueue(copy);
    }
    m_wake.notify_all();
}

int ClDecodeFrame::queued()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

AVPacket* ClDecodeFrame::takePacket(int* remaining)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_queue.isEmpty() || m_bAbort; });
    if (m_bAbort)
        return nullptr;
    AVPacket* packet = m_queue.dequeue();
    *remaining = m_queue.size();
    return packet;
}

void ClDecodeFrame::run()
{
    const ClRunEnd::Mark mark(m_runEnd);
    if (m_bAbort)
        return;
    bool keyWait = true;
    while (!m_bAbort) {
        int remaining = 0;
        AVPacket* packet = takePacket(&remaining);
        if (!packet)
            break;
        decodePacket(packet, remaining, &keyWait);
        av_packet_free(&packet);
    }
}

void ClDecodeFrame::decodePacket(AVPacket* packet, int remaining, bool* keyWait)
{
    if (*keyWait) {
        if (!(packet->flags & AV_PKT_FLAG_KEY))
            return;
        *keyWait = false;
    }
    // Far behind the live stream: this one is decoded, then non-key packets are dropped until a key packet.
    if (remaining > kCatchUpQueued)
        *keyWait = true;
    if (!m_pCodec || packet->size <= 0)
        return;
    AVFrame* picture = av_frame_alloc();
    if (!picture)
        return;
    if (avcodec_send_packet(m_pCodec, packet) >= 0 && avcodec_receive_frame(m_pCodec, picture) >= 0)
        emitPicture(picture);
    av_frame_free(&picture);
}

void ClDecodeFrame::emitPicture(AVFrame* picture)
{
    if (m_nLastWidth > 0 && m_nLastHeight > 0
        && (picture->width != m_nLastWidth || picture->height != m_nLastHeight)) {
        m_nLastWidth = picture->width;
        m_nLastHeight = picture->height;
        emit sigChangeResolution(QSize(picture->width, picture->height));
        return;
    }
    m_nLastWidth = picture->width;
    m_nLastHeight = picture->height;

    AVFrame* rgb = av_frame_alloc();
    if (!rgb)
        return;
    rgb->width = picture->width;
    rgb->height = picture->height;
    rgb->pts = picture->pts;
    rgb->pkt_dts = picture->pkt_dts;
    rgb->pict_type = picture->pict_type;
    rgb->key_frame = picture->key_frame;
    rgb->opaque = new qint64(static_cast<qint64>(m_dPeriodTicks));
    if (convertPixelFormat(picture, rgb, AV_PIX_FMT_RGB24, &m_pScaler)) {
        const ClAvImage image(rgb, m_dPeriodMs);
        emit sigImage(image);
    } else {
        delete static_cast<qint64*>(rgb->opaque);
        rgb->opaque = nullptr;
    }
    av_frame_free(&rgb);
}
