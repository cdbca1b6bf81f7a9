#ifndef CLOB9V4L2CONTROLS_H
#define CLOB9V4L2CONTROLS_H

#include "Ob9Seams.h"

// The camera's UVC controls on Linux: uvcvideo owns the VideoControl interface, so the camera terminal and
// processing unit are reached through V4L2 controls of the node, the extension unit through UVCIOC_CTRL_QUERY.
class ClOb9V4l2Controls : public AbsOb9Controls
{
public:
    explicit ClOb9V4l2Controls(int fd) : m_fd(fd) {}
    ~ClOb9V4l2Controls() override;

    IOReturn request(Ob9UvcRequest& req) override;

private:
    IOReturn extension(Ob9UvcRequest& req);
    int m_fd;
};

#endif // CLOB9V4L2CONTROLS_H
