#ifndef CLOB9V4L2CONTROLS_H
#define CLOB9V4L2CONTROLS_H

#include "Ob9Seams.h"

#include <functional>

// The camera's UVC controls on Linux: uvcvideo owns the VideoControl interface, so the camera terminal and
// processing unit are reached through V4L2 controls of the node, the extension unit through UVCIOC_CTRL_QUERY.
class ClOb9V4l2Controls : public AbsOb9Controls
{
public:
    // One ioctl on the node: 0 or an errno value.
    using Ioctl = std::function<int(unsigned long request, void* arg)>;

    // Takes the node's descriptor and closes it at the end.
    explicit ClOb9V4l2Controls(int fd);
    explicit ClOb9V4l2Controls(Ioctl ioctl) : m_ioctl(std::move(ioctl)) {}
    ~ClOb9V4l2Controls() override;

    IOReturn request(Ob9UvcRequest& req) override;

private:
    IOReturn extension(Ob9UvcRequest& req);
    int m_fd = -1;
    Ioctl m_ioctl;
};

#endif // CLOB9V4L2CONTROLS_H
