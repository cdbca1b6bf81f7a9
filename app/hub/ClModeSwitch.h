#ifndef CLMODESWITCH_H
#define CLMODESWITCH_H

#include "DialStates.h"
#include "DialWords.h"

#include <QObject>
#include <QString>
#include <QVariant>

class ClCameraPanels;
class ClSatelliteWindows;
class ClToolState;
class ClWindowKeeper;

// The viewer's modes as the dial and the PC-mode menu switch them: camera, whiteboard, PC drawing, image and PC
// mode. A mode shows what is its own (the camera's panels and the side menu's camera group, the whiteboard bar,
// the PC-mode menu in place of the other windows) and leaves what is another's; the way back from PC mode shows the
// menus again. What the dial, the bottom menu, the page, the side menu and the selector are told goes through the
// hub. GUI thread only.
class ClModeSwitch : public QObject
{
    Q_OBJECT

public:
    // Not owned; they outlive this.
    ClModeSwitch(ClSatelliteWindows* windows, ClWindowKeeper* keeper, ClToolState* tools, ClCameraPanels* camera);

    // The dial's ("mode", m): the bottom menu's tool let go, the camera's panels and the other modes' windows left.
    void enter(const QString& strMode);
    // At start, with a camera of the maker: camera mode, as the dial shows it.
    void startInCameraMode();
    // The PC-mode menu's "viewer": the menus again, in camera mode.
    void backToViewer();
    // The PC-mode menu's "maximize": the menus but the side menu, the page drawing on the desktop's picture.
    void backToPcDraw();

signals:
    void sigSendDialCmd(QVariant cmd, QVariant param);
    void sigChangeState(QVariant state);
    void sigSendCmdDraw(QVariant cmd, QVariant param);
    // The side menu's camera group shown or hidden.
    void sigCameraGroup(bool bShown);
    // The camera list toggled (closed here: it is open).
    void sigSelector();

private:
    void enterWbMode();
    void enterPcMode();
    void enterCameraMode();
    void leavePcMode(bool bSide, DialStates::eState eDialState, DialWords::eWord eMode);

    ClSatelliteWindows* m_pWindows;
    ClWindowKeeper* m_pKeeper;
    ClToolState* m_pTools;
    ClCameraPanels* m_pCamera;
};

#endif // CLMODESWITCH_H
