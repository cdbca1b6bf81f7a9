#ifndef CLCAMERAPANELS_H
#define CLCAMERAPANELS_H

#include <QObject>
#include <QVariant>

class AbsDialParts;
class ClSatelliteWindows;
class ClWindowKeeper;
class QQuickView;

// The current camera as the viewer's windows show it: brought up when it arrives, with the camera-control panel
// and the side menu's camera buttons (the camera-setting button only where the camera takes settings), and torn
// down when it is lost; the panels shown again in camera mode and hidden in the others. Nothing happens before the
// camera-control panel is made (the delayed set-up). What the side menu and the selector are told goes through the
// hub. GUI thread only.
class ClCameraPanels : public QObject
{
    Q_OBJECT

public:
    // Not owned; they outlive this.
    ClCameraPanels(AbsDialParts* parts, const ClSatelliteWindows* windows, ClWindowKeeper* keeper);

    bool isUp() const { return m_bUp; }
    // The camera arrived: brought up; one that did not open lets the teacher choose another.
    void bringUp();
    // The camera lost (or the program ends): torn down, its panels hidden.
    void bringDown();
    // Camera mode: the panels of a camera that is up.
    void showPanels();
    // Another mode: the camera-control panel and the side menu's camera buttons hidden.
    void hidePanels();
    // The camera-setting panel: shown, reading the camera's settings, or hidden when it was shown.
    void toggleSettingPanel();

signals:
    void sigStartLive();
    void sigStopLive();
    void sigSelector();
    void sigSetVisibleCameraSet(QVariant bVisible);
    void sigSetVisibleCameraSelect(QVariant bVisible);
    void sigCamSetting();

private:
    QQuickView* controlPanel() const;
    QQuickView* settingPanel() const;

    AbsDialParts* m_pParts;
    const ClSatelliteWindows* m_pWindows;
    ClWindowKeeper* m_pKeeper;
    bool m_bUp = false;
    // The side menu's camera-setting button may show.
    bool m_bSettingButton = true;
};

#endif // CLCAMERAPANELS_H
