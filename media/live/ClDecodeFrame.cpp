/*
 * Decodes a live stream's packets on a thread of its own. addPacket copies each packet into a
 * pooled buffer and queues it. run takes the packets one at a time, decodes them and converts each
 * picture to RGB 24 in a buffer from m_pictures, then sends it as a ClAvImage through sigImage.
 * For intra-only codecs the queue keeps only the newest packets and only the latest picture waits
 * for delivery, so a slow receiver loses pictures instead of falling behind. The thread starts in
 * init; the destructor stops it and frees the packets still queued.
 */
#include "ClDecodeFrame.h"

#include <QDebug>

#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

ClDecodeFrame::ClDecodeFrame(QObject* parent) : QThread(parent) {}

ClDecodeFrame::~ClDecodeFrame()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex and followed by a wake, so takePacket returns null even while it
        // waits on an empty queue.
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
    // The pool is freed once every buffer taken from it has come back.
    av_buffer_pool_uninit(&m_pPayloads);
    sws_freeContext(m_pScaler);
    // Otherwise the codec context stays the caller's to free.
    if (m_bOwnsCodec)
        avcodec_free_context(&m_pCodec);
}

bool ClDecodeFrame::init(AVCodecContext* codec, double periodTicks, double periodMs)
{
    // Refused while the thread runs, so the codec cannot change under the decoding loop.
    if (isRunning())
        return false;
    qDebug().noquote() << QStringLiteral("start()");
    m_pCodec = codec;
    const AVCodecDescriptor* descriptor = codec ? avcodec_descriptor_get(codec->codec_id) : nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Intra-only packets each hold a whole picture, so stale ones can be dropped without
        // breaking the decode; dropStale reads this flag under the same mutex.
        m_bIntraOnly = descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
    }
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
    // Room for the payload plus AV_INPUT_BUFFER_PADDING_SIZE, which the memset below fills.
    copy->buf = payloadBuffer(packet->size);
    if (!copy->buf) {
        av_packet_free(&copy);
        return;
    }
    copy->data = copy->buf->data;
    copy->size = packet->size;
    memcpy(copy->data, packet->data, static_cast<size_t>(packet->size));
    // The zero bytes the decoder needs after the payload.
    memset(copy->data + packet->size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    // Only the flags go along with the payload; decodePacket needs the key flag.
    copy->flags = packet->flags;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.enqueue(copy);
        dropStale();
    }
    m_wake.notify_all();
}

AVBufferRef* ClDecodeFrame::allocatePayload(void* opaque, size_t size)
{
    // The pool calls this only when it has no returned buffer to reuse, so the count shows how
    // many fresh buffers were made.
    ++static_cast<ClDecodeFrame*>(opaque)->m_nPayloadAllocations;
    return av_buffer_alloc(size);
}

AVBufferRef* ClDecodeFrame::payloadBuffer(int size)
{
    const size_t needed = static_cast<size_t>(size) + AV_INPUT_BUFFER_PADDING_SIZE;
    if (needed > m_payloadBytes) {
        // Buffers still in use keep the old pool until they come back.
        av_buffer_pool_uninit(&m_pPayloads);
        // Rounded up to whole steps: a need of 2.5 steps gives buffers of 3 steps, so the pool is
        // rebuilt only rarely.
        m_payloadBytes = (needed + kPayloadStep - 1) / kPayloadStep * kPayloadStep;
        m_pPayloads = av_buffer_pool_init2(m_payloadBytes, this, &ClDecodeFrame::allocatePayload, nullptr);
    }
    return m_pPayloads ? av_buffer_pool_get(m_pPayloads) : nullptr;
}

int ClDecodeFrame::queued()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

AVPacket* ClDecodeFrame::takePacket(int* remaining)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Woken by addPacket or by the destructor; the predicate guards against spurious wakeups.
    m_wake.wait(lock, [this] { return !m_queue.isEmpty() || m_bAbort; });
    if (m_bAbort)
        return nullptr;
    dropStale();
    AVPacket* packet = m_queue.dequeue();
    *remaining = m_queue.size();
    return packet;
}

void ClDecodeFrame::dropStale()
{
    if (!m_bIntraOnly)
        return;
    // The oldest go first, so the newest kIntraQueued stay; each loss counts in m_nDropped.
    while (m_queue.size() > kIntraQueued) {
        AVPacket* stale = m_queue.dequeue();
        av_packet_free(&stale);
        ++m_nDropped;
    }
}

void ClDecodeFrame::run()
{
    const ClRunEnd::Mark mark(m_runEnd);
    if (m_bAbort)
        return;
    // Decoding starts at a key packet, since earlier packets cannot be decoded without one.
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
    // One picture is taken per packet; when either call fails, this packet gives no picture.
    if (avcodec_send_packet(m_pCodec, packet) >= 0 && avcodec_receive_frame(m_pCodec, picture) >= 0)
        emitPicture(picture);
    av_frame_free(&picture);
}

void ClDecodeFrame::emitPicture(AVFrame* picture)
{
    // Once a size is known, a change records the new size and emits sigChangeResolution in place
    // of this picture. After 1280x720, a 1920x1080 picture only signals the new size, and the next
    // 1920x1080 picture goes out as usual.
    if (m_nLastWidth > 0 && m_nLastHeight > 0 && (picture->width != m_nLastWidth || picture->height != m_nLastHeight)) {
        m_nLastWidth = picture->width;
        m_nLastHeight = picture->height;
        emit sigChangeResolution(QSize(picture->width, picture->height));
        return;
    }
    m_nLastWidth = picture->width;
    m_nLastHeight = picture->height;

    // Null only when no picture can be allocated; the picture is then dropped.
    QImage* rgb = m_pictures.take(QSize(picture->width, picture->height), QImage::Format_RGB888);
    if (!rgb)
        return;
    // The cached context is reused while the size and pixel format stay the same.
    m_pScaler =
        sws_getCachedContext(m_pScaler, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                             picture->width, picture->height, AV_PIX_FMT_RGB24, 0, nullptr, nullptr, nullptr);
    if (!m_pScaler)
        return;
    // Written while this thread holds the only reference: no copy, and no receiver sees it change.
    uint8_t* planes[4] = {rgb->bits(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(rgb->bytesPerLine()), 0, 0, 0};
    // A result of no rows drops the picture.
    if (sws_scale(m_pScaler, picture->data, picture->linesize, 0, picture->height, planes, strides) <= 0)
        return;
    // The kept buffer is shared, not copied; m_pictures gives it out again only once no ClAvImage
    // holds it.
    ClAvImage image = ClAvImage::handedOver(*rgb, m_dPeriodMs);
    image.pts = picture->pts;
    image.dts = picture->pkt_dts;
    // duration is in the stream's ticks and framePeriod in milliseconds, both taken from init.
    image.duration = static_cast<qint64>(m_dPeriodTicks);
    image.keyFrame = picture->key_frame != 0;
    image.pictType = static_cast<int>(picture->pict_type);
    // Intra-only pictures go through handOver so that at most one waits; other pictures each go
    // out as a signal.
    if (m_bIntraOnly)
        handOver(image);
    else
        emit sigImage(image);
}

void ClDecodeFrame::handOver(const ClAvImage& image)
{
    ClAvImage replaced;
    {
        std::lock_guard<std::mutex> lock(m_waitingMutex);
        // replaced keeps the older picture until the function returns, so its buffer is released
        // outside the lock.
        replaced = std::exchange(m_waiting, image);
        if (m_bWaiting) {
            // The delivery posted for the older picture takes this one; the older one's buffer is free again.
            ++m_nDropped;
            return;
        }
        m_bWaiting = true;
    }
    // By name: the call Qt queues is made inside Qt (a functor would be made here and run on the other thread).
    QMetaObject::invokeMethod(this, "deliverWaiting", Qt::QueuedConnection);
}

void ClDecodeFrame::deliverWaiting()
{
    ClAvImage image;
    {
        std::lock_guard<std::mutex> lock(m_waitingMutex);
        if (!m_bWaiting)
            return;
        // Taking the picture and clearing the flag under the lock lets the decoding thread post
        // the next delivery as soon as this one has its picture.
        image = std::exchange(m_waiting, ClAvImage());
        m_bWaiting = false;
    }
    // Emitted outside the lock so a receiver cannot hold up handOver.
    emit sigImage(image);
}
