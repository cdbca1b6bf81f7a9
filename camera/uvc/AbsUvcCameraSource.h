#ifndef ABSUVCCAMERASOURCE_H
#define ABSUVCCAMERASOURCE_H

#include <QString>

// What the UVC driver needs of the current camera when it opens it: its connection state, its id and the
// system camera description's device name.
struct UvcCurrentCamera
{
    int connectionState = 0;    // 0 not connected, 1 connecting, 2 connected
    QString id;                 // "<node>:<vid><pid>", e.g. "/dev/video2:09a10022"
    bool hasCameraInfo = false; // the record carries a system camera description
    QString deviceName;         // the description's device name; its last 8 characters are the USB ids
};

// The current camera as the UVC driver sees it; wired to the camera selection of the viewer.
class AbsUvcCameraSource
{
public:
    virtual ~AbsUvcCameraSource() = default;

    // False when there is no current camera; otherwise fills *camera.
    virtual bool currentCamera(UvcCurrentCamera* camera) const = 0;
};

#endif // ABSUVCCAMERASOURCE_H
