/*
 * Opens one V4L2 device node and owns its descriptor until destruction, retrying open and ioctl
 * when a signal interrupts them.
 */
#include "V4l2NodeIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

std::unique_ptr<V4l2NodeIo> V4l2NodeIo::open(const QString& node, int* error)
{
    const QByteArray path = node.toLocal8Bit();
    int fd;
    do {
        // Non-blocking so opening a busy capture node does not wait; close-on-exec keeps the
        // descriptor out of child processes.
        fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error)
            *error = errno;
        return nullptr;
    }
    // On success *error is cleared, so a reused variable never keeps an older errno.
    if (error)
        *error = 0;
    return std::unique_ptr<V4l2NodeIo>(new V4l2NodeIo(fd));
}

V4l2NodeIo::~V4l2NodeIo()
{
    ::close(m_fd);
}

int V4l2NodeIo::ioctl(unsigned long request, void* arg)
{
    int rc;
    do {
        rc = ::ioctl(m_fd, request, arg);
    } while (rc < 0 && errno == EINTR);
    // Errors come back as a negative errno, for example -EINVAL, and success as 0, whatever the
    // ioctl's own positive return was.
    return rc < 0 ? -errno : 0;
}
