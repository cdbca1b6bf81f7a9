#ifndef OB9IOCTL_H
#define OB9IOCTL_H

#include <cerrno>
#include <sys/ioctl.h>

// One ioctl on a V4L2 node, tried again when a signal interrupts it. Returns 0 or the errno value.
class Ob9Ioctl
{
public:
    static int call(int fd, unsigned long request, void* arg)
    {
        int rc;
        do {
            rc = ::ioctl(fd, request, arg);
        } while (rc < 0 && errno == EINTR);
        return rc < 0 ? errno : 0;
    }
};

#endif // OB9IOCTL_H
