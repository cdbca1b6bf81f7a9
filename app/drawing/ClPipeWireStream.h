#ifndef CLPIPEWIRESTREAM_H
#define CLPIPEWIRESTREAM_H

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;

// The video frames of one PipeWire node (a screen cast), received on PipeWire's own thread. The newest frame is
// kept under a lock and handed out as a copy; nothing here waits for a frame. Start and stop from one thread;
// stop joins PipeWire's thread.
class ClPipeWireStream
{
public:
    ClPipeWireStream();
    ~ClPipeWireStream();
    ClPipeWireStream(const ClPipeWireStream&) = delete;
    ClPipeWireStream& operator=(const ClPipeWireStream&) = delete;

    // Called on PipeWire's thread when the first frame has come and when the stream ends (set before start()).
    void setOnChange(std::function<void()> change) { m_onChange = std::move(change); }
    // Connects through the remote's descriptor (taken over, closed here) to the node; false when it cannot.
    bool start(int fd, uint32_t node);
    void stop();

    QImage newest() const;
    quint64 serial() const;
    bool ended() const;
    // How far the stream came, for a message when no frame comes: its state, the format, the buffers seen.
    QString progress() const;

    // The frame of a buffer as a picture; a null picture for a format that is not a 32-bit RGB one.
    static QImage toImage(const void* data, int width, int height, int stride, uint32_t spaFormat);

private:
    struct Hooks;
    void onFrame(QImage frame);
    void onEnded(const char* why);
    void onProgress(const char* state, bool format, quint64 buffers, quint64 unread);

    pw_thread_loop* m_pLoop = nullptr;
    pw_context* m_pContext = nullptr;
    pw_core* m_pCore = nullptr;
    pw_stream* m_pStream = nullptr;
    std::unique_ptr<Hooks> m_pHooks;

    std::function<void()> m_onChange;
    mutable std::mutex m_mutex;
    QImage m_newest;
    quint64 m_ullSerial = 0;
    bool m_bEnded = false;
    const char* m_pszState = "unconnected";
    bool m_bFormat = false;
    quint64 m_ullBuffers = 0;
    quint64 m_ullUnread = 0;
};

#endif // CLPIPEWIRESTREAM_H
