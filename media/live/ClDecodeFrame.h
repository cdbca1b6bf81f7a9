#ifndef CLDECODEFRAME_H
#define CLDECODEFRAME_H

#include "ClAvImage.h"
#include "ClKeptPictures.h"
#include "ClRunEnd.h"

#include <QImage>
#include <QQueue>
#include <QSize>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

struct AVBufferPool;
struct AVBufferRef;
struct AVCodecContext;
struct AVPacket;
struct SwsContext;

// Decodes the video packets the demultiplexing thread queues, converts each picture to RGB 24 and signals it.
// Waits for a key packet first, and again whenever more than 30 packets are waiting, so the display catches up
// with a live stream instead of falling behind. A stream of key pictures only (Motion-JPEG) keeps one picture
// waiting at most: a newer one replaces it, so a decoder slower than the camera shows the newest picture. The
// same holds for its decoded pictures on their way to this object's thread: one waits at most, a newer one
// replaces it, and sigImage is emitted there; a receiver thread that falls behind gets the newest picture, and
// no more pictures are held on the way than the one waiting.
class ClDecodeFrame : public QThread
{
    Q_OBJECT
public:
    static constexpr int kCatchUpQueued = 30;
    static constexpr int kIntraQueued = 1;
    // Packet copies take buffers of a multiple of this size, kept for the next packets.
    static constexpr size_t kPayloadStep = 64 * 1024;

    explicit ClDecodeFrame(QObject* parent = nullptr);
    ~ClDecodeFrame() override;

    // Stores the decoder (not owned) and the frame period, then starts; false when already running.
    bool init(AVCodecContext* codec, double periodTicks, double periodMs);
    // Queues an owned copy of the packet's payload, size and flags (no time stamps). The copy's buffer comes
    // back for a later packet once the copy is freed, so a running stream allocates no payload memory (a fresh
    // buffer for every packet of a fast stream made the demultiplexing thread grow and trim the heap, touching
    // new pages, at every packet).
    void addPacket(const AVPacket* packet);

    int queued();
    // Pictures of a key-picture-only stream dropped unseen because newer ones came (packets waiting for the
    // decoder, or decoded pictures waiting for this object's thread).
    int dropped() const { return m_nDropped.load(); }
    // Payload buffers allocated for packet copies so far (a running stream reuses them).
    int payloadAllocations() const { return m_nPayloadAllocations.load(); }
    // The decoder given to init is freed with this object, after its thread has ended.
    void adoptCodec() { m_bOwnsCodec = true; }

signals:
    void sigImage(ClAvImage img);
    void sigChangeResolution(QSize size);

protected:
    void run() override;

private:
    // The oldest packet, waiting for one; null once the abort flag is raised.
    AVPacket* takePacket(int* remaining);
    void decodePacket(AVPacket* packet, int remaining, bool* keyWait);
    void emitPicture(struct AVFrame* picture);
    // Key pictures only: keeps the picture as the one waiting for this object's thread, replacing an older one.
    void handOver(const ClAvImage& image);
    // On this object's thread: signals the waiting picture, if any.
    Q_INVOKABLE void deliverWaiting();
    // Drops the oldest waiting packets of a key-picture-only stream beyond the bound; the mutex is held.
    void dropStale();
    // A buffer for a payload of the size and the decoder's zero padding; called by the adding thread only.
    AVBufferRef* payloadBuffer(int size);
    static AVBufferRef* allocatePayload(void* opaque, size_t size);

    std::atomic<bool> m_bAbort{false};
    std::atomic<bool> m_bIntraOnly{false};
    std::atomic<int> m_nDropped{0};
    ClRunEnd m_runEnd;
    QQueue<AVPacket*> m_queue;
    AVBufferPool* m_pPayloads = nullptr;
    size_t m_payloadBytes = 0;
    std::atomic<int> m_nPayloadAllocations{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    double m_dPeriodTicks = 0.0;
    double m_dPeriodMs = 0.0;
    AVCodecContext* m_pCodec = nullptr;
    bool m_bOwnsCodec = false;
    SwsContext* m_pScaler = nullptr;
    // The RGB 24 pictures converted into; one is written again only once every receiver has let it go.
    ClKeptPictures m_pictures;
    int m_nLastWidth = -1;
    int m_nLastHeight = -1;
    // The decoded picture of a key-picture-only stream waiting for this object's thread.
    std::mutex m_waitingMutex;
    ClAvImage m_waiting;
    bool m_bWaiting = false;
};

#endif // CLDECODEFRAME_H
