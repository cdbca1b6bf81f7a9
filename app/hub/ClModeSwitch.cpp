#include "ClModeSwitch.h"

#include "ClCameraPanels.h"
#include "ClSatelliteWindows.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "ClToolState.h"
#include "ClWindowKeeper.h"
#include "WordTable.h"

#include <QQuickView>

using namespace DialWords;

ClModeSwitch::ClModeSwitch(ClSatelliteWindows* windows, ClWindowKeeper* keeper, ClToolState* tools,
                           ClCameraPanels* camera)
    : m_pWindows(windows)
    , m_pKeeper(keeper)
    , m_pTools(tools)
    , m_pCamera(camera)
{
}

void ClModeSwitch::enter(const QString& strMode)
{
    m_pTools->releaseBottomButton();
    emit sigSendDialCmd(text(eCMD_MODE), strMode);
    m_pCamera->hidePanels();
    runWord({{word(eMODE_PCDRAW), [this] { m_pTools->setState(ClToolState::eSTATE_PCDRAW); }},
             {word(eMODE_WB), [this] { enterWbMode(); }},
             {word(eMODE_IMAGE), [this] { m_pTools->setState(ClToolState::eSTATE_IMAGE); }},
             {word(eMODE_PC), [this] { enterPcMode(); }},
             {word(eMODE_CAMERA), [this] { enterCameraMode(); }}},
            strMode);
    // Every other mode leaves the whiteboard bar, and the side menu's camera group and the camera list.
    QQuickView* pWbBar = m_pWindows->view(AbsDialParts::eWIN_WB_BAR);
    if (!is(strMode, eMODE_WB) && pWbBar)
        pWbBar->close();
    if (!is(strMode, eMODE_CAMERA)) {
        emit sigCameraGroup(false);
        ClSelector* selector = m_pWindows->selector();
        if (selector->widget() && selector->widget()->isVisible())
            emit sigSelector();
    }
}

void ClModeSwitch::startInCameraMode()
{
    emit sigChangeState(DialStates::text(DialStates::eMENU_CAMERA));
    emit sigSendCmdDraw(text(eCMD_MODE), text(eMODE_CAMERA));
    enter(text(eMODE_CAMERA));
    m_pTools->setState(ClToolState::eSTATE_CAMERA);
    emit sigCameraGroup(true);
}

void ClModeSwitch::enterWbMode()
{
    m_pKeeper->show(m_pWindows->view(AbsDialParts::eWIN_WB_BAR));
    m_pTools->setState(ClToolState::eSTATE_WB);
}

// The PC-mode menu at the dial's centre in place of the dial, the board and the menus.
void ClModeSwitch::enterPcMode()
{
    emit sigChangeState(DialStates::text(DialStates::eVISIBLE_MODE));
    m_pTools->setState(ClToolState::eSTATE_PC);
    QQuickView* pBottom = m_pWindows->view(AbsDialParts::eWIN_BOTTOM_MENU);
    QQuickView* pSide = m_pWindows->view(AbsDialParts::eWIN_SIDE_MENU);
    if (pBottom && m_pWindows->board() && pSide) {
        m_pKeeper->hide(pBottom);
        m_pKeeper->hide(m_pWindows->board());
        m_pKeeper->hide(pSide);
    }
    m_pKeeper->hide(m_pWindows->dial());
    if (!m_pWindows->view(AbsDialParts::eWIN_PC_MENU))
        m_pWindows->makePcMenu();
    m_pKeeper->placePcMenu();
    m_pKeeper->show(m_pWindows->view(AbsDialParts::eWIN_PC_MENU));
}

// The side menu's camera buttons, and the camera panels when a camera is up.
void ClModeSwitch::enterCameraMode()
{
    m_pTools->setState(ClToolState::eSTATE_CAMERA);
    emit sigCameraGroup(true);
    m_pCamera->showPanels();
}

void ClModeSwitch::backToViewer()
{
    leavePcMode(true, DialStates::eMENU_CAMERA, eMODE_CAMERA);
    enterCameraMode();
}

void ClModeSwitch::backToPcDraw()
{
    leavePcMode(false, DialStates::eMENU_PCDRAW, eMODE_PCDRAW);
}

// The board first, the menus (the side menu only for the viewer) and the dial once it is on the screen; the page
// in the mode.
void ClModeSwitch::leavePcMode(bool bSide, DialStates::eState eDialState, DialWords::eWord eMode)
{
    m_pKeeper->showBoard();
    m_pKeeper->show(m_pWindows->view(AbsDialParts::eWIN_BOTTOM_MENU));
    if (bSide)
        m_pKeeper->show(m_pWindows->view(AbsDialParts::eWIN_SIDE_MENU));
    m_pKeeper->show(m_pWindows->dial());
    if (QQuickView* pPcMenu = m_pWindows->view(AbsDialParts::eWIN_PC_MENU))
        pPcMenu->close();
    emit sigChangeState(DialStates::text(eDialState));
    emit sigSendCmdDraw(text(eCMD_MODE), text(eMode));
}
