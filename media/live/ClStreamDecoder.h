#ifndef CLSTREAMDECODER_H
#define CLSTREAMDECODER_H

#include "ClAvImage.h"
#include "ClRunEnd.h"

#include <QSize>
#include <QString>
#include <QThread>

#include <atomic>

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
class ClDecodeFrame;
class ClPlayAudioThread;

// Plays a network camera's RTSP stream: this thread opens the address, reads packets, decodes and plays the sound
// through a sound thread and hands video packets to a decode thread, which signals RGB 24 pictures. The object
// lives on the GUI thread; its signals arrive there queued.
class ClStreamDecoder : public QThread
{
    Q_OBJECT
public:
    // Socket reads and writes of the stream give up after this long without data (microseconds).
    static constexpr const char* kIoTimeoutUs = "5000000";

    explicit ClStreamDecoder(QObject* parent = nullptr);
    ~ClStreamDecoder() override;

    // Plays the address, or switches to it; the address already playing changes nothing.
    void setStream(const QString& url);
    // Ends the run and its decode and sound threads. Prompt: a blocked network call is interrupted.
    void stop();
    void setUsesTcp(bool use) { m_bUseTcp = use; }

    QString stream() const { return m_strUrl; }
    // The current run's sound thread, null when the stream has no sound (yet).
    ClPlayAudioThread* audioThread() const { return m_pAudio.load(); }
    // Video packets waiting for the decode thread, and pictures it dropped to stay live (GUI thread; 0 when
    // nothing plays).
    int queuedPackets() const;
    int droppedPictures() const;

    // Frame period in milliseconds from the average frame rate, else the real one, else 30 per second.
    static double framePeriodMs(int avgNum, int avgDen, int realNum, int realDen);

    // Library log level errors only, network layer, the "ClAvImage" meta type.
    static void avStreamInit();
    static void avStreamDeinit();

signals:
    void sigError();
    void sigImage(ClAvImage img);
    void sigChangeResolution(QSize size);

protected:
    void run() override;

private:
    struct Run;

    static int interruptCallback(void* opaque);
    AVFormatContext* openInput();
    bool chooseStreams(Run& r);
    bool openVideo(Run& r, int index);
    bool openAudio(Run& r, int index);
    void startDecodeThread(Run& r);
    void readLoop(Run& r);
    void handleVideo(Run& r, const AVPacket* packet);
    void handleAudio(Run& r, const AVPacket* packet);
    void fail(const QString& text);
    void deleteSubThreads();

    QString m_strUrl;
    std::atomic<bool> m_bAbort{false};
    ClRunEnd m_runEnd;
    // Made by the run, deleted on the GUI thread only once the run has ended.
    std::atomic<ClDecodeFrame*> m_pDecode{nullptr};
    std::atomic<ClPlayAudioThread*> m_pAudio{nullptr};
    bool m_bUseTcp = false;
};

#endif // CLSTREAMDECODER_H
