/*
 * Streams Motion-JPEG frames from a V4L2 capture node. start() sets the format, maps and queues
 * the driver's buffers, turns streaming on and runs pump() on a thread of its own. pump() waits on
 * the node and an eventfd together, takes each filled buffer, hands its bytes to the sink and
 * queues it again. stop() wakes the thread through the eventfd, joins it, then turns streaming off
 * and frees the buffers. Every ioctl goes through m_ioctl, which by default calls the real node.
 */
#include "ClOb9V4l2Capture.h"

#include "ClIoReturnMap.h"
#include "Ob9Ioctl.h"

#include <cerrno>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr unsigned kBufferCount = 4;
constexpr int kPollMs = 1000;

} // namespace

ClOb9V4l2Capture::ClOb9V4l2Capture(int fd, Ioctl ioctl)
    : m_fd(fd)
    , m_ioctl(std::move(ioctl))
    , m_stopFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (!m_ioctl)
        m_ioctl = [fd](unsigned long request, void* arg) { return Ob9Ioctl::call(fd, request, arg); };
}

ClOb9V4l2Capture::~ClOb9V4l2Capture()
{
    stop();
    if (m_stopFd >= 0)
        ::close(m_stopFd);
    ::close(m_fd);
}

IOReturn ClOb9V4l2Capture::start(unsigned width, unsigned height, FrameSink sink)
{
    // Stopping first lets start() be called again on a running capture with a new size or sink.
    stop();
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = width;
    fmt.fmt.pix.height = height;
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_MJPEG;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    int rc = m_ioctl(VIDIOC_S_FMT, &fmt);
    if (rc != 0)
        return ClIoReturnMap::fromErrno(rc);
    // The driver may answer with another pixel format, which is refused; it may also change width
    // and height, which currentSize() then reports.
    if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG)
        return kIOReturnUnsupported;
    const IOReturn mapped = mapBuffers();
    if (mapped != kIOReturnSuccess)
        return mapped;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    rc = m_ioctl(VIDIOC_STREAMON, &type);
    if (rc != 0) {
        unmapBuffers();
        return ClIoReturnMap::fromErrno(rc);
    }
    m_streaming = true;
    m_sink = std::move(sink);
    uint64_t value;
    // Drains a count left by an earlier stop(): the eventfd is non-blocking, so the loop ends once
    // it reads empty, and the new pump() does not end at once.
    while (::read(m_stopFd, &value, sizeof value) == sizeof value) {}
    m_thread = std::thread(&ClOb9V4l2Capture::pump, this);
    return kIOReturnSuccess;
}

IOReturn ClOb9V4l2Capture::mapBuffers()
{
    v4l2_requestbuffers req{};
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    int rc = m_ioctl(VIDIOC_REQBUFS, &req);
    if (rc != 0)
        return ClIoReturnMap::fromErrno(rc);
    // The driver may grant fewer or more buffers than asked; req.count now holds the number
    // granted.
    for (unsigned i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        rc = m_ioctl(VIDIOC_QUERYBUF, &buf);
        void* start =
            rc == 0 ? mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, buf.m.offset) : MAP_FAILED;
        if (start == MAP_FAILED) {
            unmapBuffers();
            // errno is used only when the ioctl succeeded and mmap failed.
            return ClIoReturnMap::fromErrno(rc ? rc : errno);
        }
        m_buffers.push_back(Buffer{start, buf.length});
        rc = m_ioctl(VIDIOC_QBUF, &buf);
        if (rc != 0) {
            unmapBuffers();
            return ClIoReturnMap::fromErrno(rc);
        }
    }
    return kIOReturnSuccess;
}

void ClOb9V4l2Capture::unmapBuffers()
{
    for (const Buffer& b : m_buffers)
        munmap(b.start, b.length);
    m_buffers.clear();
    // REQBUFS with a count of 0 asks the driver to release its buffers; the result is ignored.
    v4l2_requestbuffers req{};
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    m_ioctl(VIDIOC_REQBUFS, &req);
}

void ClOb9V4l2Capture::stop()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        if (::write(m_stopFd, &one, sizeof one) < 0) {
            // An eventfd write only fails on overflow; the poll time-out still ends the thread.
        }
        m_thread.join();
    }
    // Streaming is turned off only after the thread has ended, so no DQBUF runs against buffers
    // being freed.
    if (m_streaming) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        m_ioctl(VIDIOC_STREAMOFF, &type);
        unmapBuffers();
        m_streaming = false;
    }
    m_sink = nullptr;
}

void ClOb9V4l2Capture::pump()
{
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        const int n = ::poll(fds, 2, kPollMs);
        if (n < 0 && errno != EINTR)
            return;
        // A stop signal wins over a frame that is ready at the same time.
        if (fds[1].revents)
            return;
        if (n <= 0 || !(fds[0].revents & POLLIN)) {
            if (fds[0].revents & (POLLERR | POLLHUP))
                return; // the camera went away
            continue;
        }
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        const int rc = m_ioctl(VIDIOC_DQBUF, &buf);
        // No filled buffer despite the poll: wait again.
        if (rc == EAGAIN)
            continue;
        if (rc != 0)
            return;
        // The sink runs on the pump thread with a pointer into mapped memory that stays valid only
        // until the buffer is queued again below, so it must copy what it keeps. Empty buffers or
        // buffers flagged with an error are queued again without being handed on.
        if (buf.index < m_buffers.size() && !(buf.flags & V4L2_BUF_FLAG_ERROR) && buf.bytesused > 0)
            m_sink(static_cast<const uint8_t*>(m_buffers[buf.index].start), buf.bytesused);
        // A failed requeue ends the thread; stop() still turns streaming off and frees the
        // buffers.
        if (m_ioctl(VIDIOC_QBUF, &buf) != 0)
            return;
    }
}

IOReturn ClOb9V4l2Capture::currentSize(unsigned* width, unsigned* height)
{
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Reports the size the driver settled on, which may differ from the one start() asked for.
    const int rc = m_ioctl(VIDIOC_G_FMT, &fmt);
    if (rc != 0)
        return ClIoReturnMap::fromErrno(rc);
    *width = fmt.fmt.pix.width;
    *height = fmt.fmt.pix.height;
    return kIOReturnSuccess;
}
