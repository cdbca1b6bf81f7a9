#ifndef ABSUVCCAMERAPORT_H
#define ABSUVCCAMERAPORT_H

#include "UvcDevRequest.h"

#include <QList>
#include <QSize>

// One pixel format the camera streams, with its frame sizes in the camera's order and, for each size (same
// index), the frame intervals the camera offers at it in 100 ns units (none when it names none).
struct UvcStreamFormat
{
    uint32_t fourcc = 0;
    QList<QSize> sizes;
    QList<QList<long long>> intervals = {};
};

// The seam between the UVC control object and one opened UVC camera: byte-exact class-specific control
// requests and the camera's stream formats. The Linux port talks V4L2 and uvcvideo ioctls to the camera's
// node; tests put a simulated camera behind it.
class AbsUvcCameraPort
{
public:
    virtual ~AbsUvcCameraPort() = default;

    // Sends one request. GET requests fill req.data with req.wLength bytes. Returns 0 or a negative errno.
    virtual int controlRequest(UvcDevRequest& req) = 0;

    // The formats the camera offers, in its order.
    virtual QList<UvcStreamFormat> streamFormats() = 0;
};

#endif // ABSUVCCAMERAPORT_H
