/*
 * Brings the camera up and down and shows or hides its panels through the window keeper. The
 * panels are looked up in the satellite windows on each call, so every step does nothing while the
 * control panel does not exist yet. bringUp records m_bUp and whether the setting button may show,
 * and showPanels uses both to restore the same buttons after hidePanels.
 */
#include "ClCameraPanels.h"

#include "AbsDialParts.h"
#include "ClSatelliteWindows.h"
#include "ClWindowKeeper.h"

#include <QQuickView>

ClCameraPanels::ClCameraPanels(AbsDialParts* parts, const ClSatelliteWindows* windows, ClWindowKeeper* keeper)
    : m_pParts(parts)
    , m_pWindows(windows)
    , m_pKeeper(keeper)
{
}

QQuickView* ClCameraPanels::controlPanel() const
{
    return m_pWindows->view(AbsDialParts::eWIN_CAM_CONTROL);
}

QQuickView* ClCameraPanels::settingPanel() const
{
    return m_pWindows->view(AbsDialParts::eWIN_CAM_SETTING);
}

void ClCameraPanels::bringUp()
{
    QQuickView* pControl = controlPanel();
    if (!pControl)
        return;
    // rc 0 to 2 counts as up, and only 2 hides the setting button; rc 1, for example, shows it. rc
    // −2 opens the selector, and −1 does nothing.
    const int rc = m_pParts->cameraSetup();
    if (rc >= 0) {
        emit sigStartLive();
        m_pKeeper->show(pControl);
        m_bSettingButton = rc != AbsDialParts::kCameraUpWithoutSettings;
        emit sigSetVisibleCameraSet(m_bSettingButton);
        emit sigSetVisibleCameraSelect(true);
        m_bUp = true;
    } else if (rc == AbsDialParts::kCameraNotOpened) {
        emit sigSelector();
    }
}

void ClCameraPanels::bringDown()
{
    QQuickView* pControl = controlPanel();
    if (!pControl)
        return;
    // The teardown runs even when the camera was never up.
    m_pParts->cameraTeardown();
    emit sigStopLive();
    m_pKeeper->hide(pControl);
    if (QQuickView* pSetting = settingPanel())
        m_pKeeper->hide(pSetting);
    emit sigSetVisibleCameraSet(false);
    emit sigSetVisibleCameraSelect(false);
    m_bUp = false;
}

void ClCameraPanels::showPanels()
{
    // Only a camera that is up has panels to show again.
    if (!m_bUp)
        return;
    emit sigSetVisibleCameraSet(m_bSettingButton);
    emit sigSetVisibleCameraSelect(true);
    if (QQuickView* pControl = controlPanel())
        m_pKeeper->show(pControl);
}

void ClCameraPanels::hidePanels()
{
    emit sigSetVisibleCameraSet(false);
    emit sigSetVisibleCameraSelect(false);
    if (QQuickView* pControl = controlPanel())
        m_pKeeper->hide(pControl);
}

void ClCameraPanels::toggleSettingPanel()
{
    QQuickView* pSetting = settingPanel();
    if (!pSetting)
        return;
    if (pSetting->isVisible()) {
        m_pKeeper->hide(pSetting);
        return;
    }
    // sigCamSetting is sent only when the panel opens, never when it closes.
    m_pKeeper->show(pSetting);
    emit sigCamSetting();
}
