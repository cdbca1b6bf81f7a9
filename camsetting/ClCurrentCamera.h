#ifndef CLCURRENTCAMERA_H
#define CLCURRENTCAMERA_H

#include <QtGlobal>
#include <functional>

// What the settings subsystem reads of the current camera's record.
struct stSettingCameraInfo
{
    int nConnect = 0;  // 0 not connected, 1 connecting, 2 connected
    int nType = 2;     // 0 document camera, 1 webcam, 2 unclassified
    int nLink = 3;     // 0 network, 1 USB through the system camera list, 2 vendor USB protocol, 3 none
    quint32 nIpv4 = 0; // IPv4 address as QHostAddress takes it
};

// Seam to the current-camera object: the settings proxy and the back ends ask it for the current camera.
// The default source copies the record of ClVisualPresenter's current camera; tests may install their own,
// and a null source means there is no current camera.
class ClCurrentCamera
{
public:
    enum eConnect { NOT_CONNECTED = 0, CONNECTING = 1, CONNECTED = 2 };
    enum eType { TYPE_DOCCAM = 0, TYPE_WEBCAM = 1, TYPE_OTHER = 2 };
    enum eLink { LINK_NETWORK = 0, LINK_UVC = 1, LINK_TVUSB = 2, LINK_NONE = 3 };

    // Fills the record and returns true when there is a current camera; false when none has been chosen.
    using Source = std::function<bool(stSettingCameraInfo*)>;

    static void setSource(Source source);
    static bool current(stSettingCameraInfo* info);

    // The default source: ClVisualPresenter's current camera (GUI thread).
    static bool presenterCamera(stSettingCameraInfo* info);

    // A request to the current camera got no answer: the current-camera object looks at the camera now, and
    // finds it lost when it does not answer a new probe either (GUI thread).
    static void unanswered();

private:
    static Source& source();
};

#endif // CLCURRENTCAMERA_H
