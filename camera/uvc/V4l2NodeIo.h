#ifndef V4L2NODEIO_H
#define V4L2NODEIO_H

#include "AbsV4l2Io.h"

#include <QString>

#include <memory>

// A V4L2 device node, opened once and kept until the object goes.
class V4l2NodeIo : public AbsV4l2Io
{
public:
    // Opens the node for reading and writing. Null with *error set to the errno when it cannot.
    static std::unique_ptr<V4l2NodeIo> open(const QString& node, int* error = nullptr);
    ~V4l2NodeIo() override;

    int ioctl(unsigned long request, void* arg) override;

private:
    explicit V4l2NodeIo(int fd) : m_fd(fd) {}
    int m_fd;
};

#endif // V4L2NODEIO_H
