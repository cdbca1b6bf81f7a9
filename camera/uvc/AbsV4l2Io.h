#ifndef ABSV4L2IO_H
#define ABSV4L2IO_H

// The ioctl layer of one opened V4L2 node. The real one calls ioctl(2) on the node's descriptor; tests use a
// simulated node.
class AbsV4l2Io
{
public:
    virtual ~AbsV4l2Io() = default;

    // Runs one ioctl. Returns 0 or a negative errno.
    virtual int ioctl(unsigned long request, void* arg) = 0;
};

#endif // ABSV4L2IO_H
