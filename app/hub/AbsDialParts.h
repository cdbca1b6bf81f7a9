#ifndef ABSDIALPARTS_H
#define ABSDIALPARTS_H

#include "AbsRecordingScreen.h"

#include <QImage>
#include <QString>

#include <functional>

class QObject;
class QQuickView;

// What the hub makes and drives but does not define: the windows' own classes, the screen capture, the recording
// component, the screen readied for a recording, the camera bring-up and the file prompt. The viewer gives the real
// ones (ClDialParts in app/viewer: the capture and the screen grabs are its clScreenCapture's, the bring-up
// ClCameraControl's); tests give fakes.
class AbsDialParts : public AbsRecordingScreen
{
public:
    enum eWindow {
        eWIN_DRAWING,
        eWIN_BOTTOM_CENTER,
        eWIN_WB_BAR,
        eWIN_STATUS_ICON,
        eWIN_SIDE_MENU,
        eWIN_BOTTOM_MENU,
        eWIN_CAM_CONTROL,
        eWIN_CAM_SETTING,
        eWIN_REC_SETTING,
        eWIN_PC_MENU,
    };

    virtual ~AbsDialParts() = default;

    // A new window of the kind's class, without parent, source or set-up.
    virtual QQuickView* createWindow(eWindow eKind) = 0;
    // The screen capture working on the drawing window (no parent; the hub keeps it).
    virtual QObject* createScreenCapture(QQuickView* pDrawing) = 0;
    // The recording component, with the screen as its picture source (no parent; the hub deletes it, before the
    // parts).
    virtual QObject* createRecorder() = 0;

    // Saves a capture file of the whole screen.
    virtual void saveCapture() = 0;
    // The drawing window's own picture: the board as the teacher sees it (page, ink, background, camera picture),
    // without the windows above it; null when there is none.
    virtual QImage boardPicture() = 0;
    // Saves the desktop picture for the scroll tool; done(path) follows (empty when nothing was saved).
    virtual void pcViewCapture(std::function<void(QString)> done) = 0;

    // True when the side menu was last placed at the left screen edge.
    virtual bool sideMenuAtLeft(QQuickView* pSide) = 0;
    // Lets the recording-settings window read its settings and show itself.
    virtual void showRecSetting(QQuickView* pRecSetting) = 0;

    // The camera bring-up of the current camera: -2 .. 2, see ClCameraControl::setup. Below 0 it is not up;
    // the hub tells two results apart:
    static constexpr int kCameraNotOpened = -2;        // a listed camera that did not open: choose another
    static constexpr int kCameraUpWithoutSettings = 2; // up, without the camera-setting panel
    virtual int cameraSetup() = 0;
    virtual void cameraTeardown() = 0;
    // The object whose camera signals the drawing window and the camera-control panel hear.
    virtual QObject* cameraControl() = 0;
    // One camera scan: the device key of the first USB document camera, or 0.
    virtual int searchCam() = 0;

    // Asks for a picture file in the folder; empty when cancelled.
    virtual QString askPictureFile(const QString& strFolder) = 0;
};

#endif // ABSDIALPARTS_H
