#ifndef CLOB9V4L2CAPTURE_H
#define CLOB9V4L2CAPTURE_H

#include "Ob9Seams.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// Motion-JPEG streaming from a V4L2 node with memory-mapped buffers, on a thread of its own.
class ClOb9V4l2Capture : public AbsOb9Capture
{
public:
    // One ioctl on the node: 0 or an errno value.
    using Ioctl = std::function<int(unsigned long request, void* arg)>;

    // Takes the node's descriptor and closes it at the end. Tests hand over a stand-in descriptor (memory that
    // can be mapped and polled) with the ioctls of a simulated node.
    explicit ClOb9V4l2Capture(int fd, Ioctl ioctl = nullptr);
    ~ClOb9V4l2Capture() override;

    IOReturn start(unsigned width, unsigned height, FrameSink sink) override;
    void stop() override;
    IOReturn currentSize(unsigned* width, unsigned* height) override;

private:
    struct Buffer
    {
        void* start;
        size_t length;
    };

    IOReturn mapBuffers();
    void unmapBuffers();
    void pump();

    int m_fd;
    Ioctl m_ioctl;
    int m_stopFd;
    std::vector<Buffer> m_buffers;
    FrameSink m_sink;
    std::thread m_thread;
    bool m_streaming = false;
};

#endif // CLOB9V4L2CAPTURE_H
