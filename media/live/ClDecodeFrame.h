#ifndef CLDECODEFRAME_H
#define CLDECODEFRAME_H

#include "ClAvImage.h"
#include "ClRunEnd.h"

#include <QQueue>
#include <QSize>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

struct AVCodecContext;
struct AVPacket;
struct SwsContext;

// Decodes the video packets the demultiplexing thread queues, converts each picture to RGB 24 and signals it.
// Waits for a key packet first, and again whenever more than 30 packets are waiting, so the display catches up
// with a live stream instead of falling behind.
class ClDecodeFrame : public QThread
{
    Q_OBJECT
public:
    static constexpr int kCatchUpQueued = 30;

    explicit ClDecodeFrame(QObject* parent = nullptr);
    ~ClDecodeFrame() override;

    // Stores the decoder (not owned) and the frame period, then starts; false when already running.
    bool init(AVCodecContext* codec, double periodTicks, double periodMs);
    // Queues an owned copy of the packet's payload, size and flags (no time stamps).
    void addPacket(const AVPacket* packet);

    int queued();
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

    std::atomic<bool> m_bAbort{false};
    ClRunEnd m_runEnd;
    QQueue<AVPacket*> m_queue;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    double m_dPeriodTicks = 0.0;
    double m_dPeriodMs = 0.0;
    AVCodecContext* m_pCodec = nullptr;
    bool m_bOwnsCodec = false;
    SwsContext* m_pScaler = nullptr;
    int m_nLastWidth = -1;
    int m_nLastHeight = -1;
};

#endif // CLDECODEFRAME_H
