#ifndef CLPLAYAUDIOTHREAD_H
#define CLPLAYAUDIOTHREAD_H

#include "ClRunEnd.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QQueue>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

struct AVChannelLayout;
struct AVCodecContext;
struct AVFrame;
struct SwrContext;
class QAudioOutput;
class QIODevice;

// Plays the sound of a network camera's stream: the demultiplexing thread converts each decoded frame to signed
// 16-bit interleaved samples and queues it; this thread writes the blocks in arrival order to the default audio
// output in push mode. The output is made on this thread, with the format and one-second buffer set by init().
class ClPlayAudioThread : public QThread
{
    Q_OBJECT
public:
    // Makes the device the sound is written to, on the sound thread; null when there is none.
    using DeviceOpener = std::function<std::unique_ptr<QIODevice>(const QAudioFormat& format, int bufferBytes)>;

    ClPlayAudioThread();
    ~ClPlayAudioThread() override;

    // Sets the output format and the converter up for the opened sound decoder; false leaves neither.
    bool init(AVCodecContext* codec);
    // Converts one decoded frame (still the caller's) and queues it; starts or wakes the thread. A frame whose
    // channel layout, sample format or rate differs from the decoder's gets a converter of its own into the
    // output's format; one that cannot be converted is dropped.
    void addAudio(AVFrame* frame);

    // Writes to the opener's device instead of the default audio output (before the first frame).
    void setDeviceOpener(DeviceOpener opener) { m_opener = std::move(opener); }

    QAudioFormat format();
    int bufferBytes();
    int queuedBlocks();
    // Bytes the output device has accepted so far.
    qint64 bytesPlayed() const { return m_nBytesPlayed.load(); }

protected:
    void run() override;

private:
    bool playFormat(const QAudioFormat& format, int bufferBytes, int generation);
    // Writes queued blocks until the abort flag or a new format from init.
    void playTo(QIODevice* device, int generation);
    bool formatChanged(int generation);
    void writeBlock(QIODevice* device, const QByteArray& block);
    bool takeBlock(QByteArray* block);
    void wake();
    void freeResampler();
    // Sets the converter up from the frame's layout, format and rate into the output's; false drops the frame.
    bool converterFor(const AVFrame* frame);

    std::atomic<bool> m_bAbort{false};
    ClRunEnd m_runEnd;
    // The output could not be opened: later frames are ignored.
    std::atomic<bool> m_bNoOutput{false};
    std::atomic<qint64> m_nBytesPlayed{0};
    // Format, buffer size and their generation are guarded by the mutex: init may change them while the
    // thread plays, which then opens its output again.
    QAudioFormat m_format;
    int m_nBufferBytes = 0;
    int m_nGeneration = 0;
    int m_nChannels = 0;
    QQueue<QByteArray> m_queue;
    std::mutex m_mutex;
    // The converter and what it converts from and to; null after a failed set-up (its input stays noted, so
    // frames like it are dropped without a new try).
    SwrContext* m_pResampler = nullptr;
    bool m_bReady = false;
    int m_nInFormat = -1;
    int m_nInRate = 0;
    int m_nOutRate = 0;
    AVChannelLayout* m_pInLayout = nullptr;
    AVChannelLayout* m_pOutLayout = nullptr;
    DeviceOpener m_opener;
};

#endif // CLPLAYAUDIOTHREAD_H
