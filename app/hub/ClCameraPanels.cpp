#include "ClCameraPanels.h"

#include "AbsDialParts.h"
#include "ClSatelliteWindows.h"

#include <QQuickView>

ClCameraPanels::ClCameraPanels(AbsDialParts* parts, const ClSatelliteWindows* windows)
    : m_pParts(parts)
    , m_pWindows(windows)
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
    const int rc = m_pParts->cameraSetup();
    if (rc >= 0) {
        emit sigStartLive();
        pControl->show();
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
    m_pParts->cameraTeardown();
    emit sigStopLive();
    pControl->hide();
    if (QQuickView* pSetting = settingPanel())
        pSetting->hide();
    emit sigSetVisibleCameraSet(false);
    emit sigSetVisibleCameraSelect(false);
    m_bUp = false;
}

void ClCameraPanels::showPanels()
{
    if (!m_bUp)
        return;
    emit sigSetVisibleCameraSet(m_bSettingButton);
    emit sigSetVisibleCameraSelect(true);
    if (QQuickView* pControl = controlPanel())
        pControl->show();
}

void ClCameraPanels::hidePanels()
{
    emit sigSetVisibleCameraSet(false);
    emit sigSetVisibleCameraSelect(false);
    if (QQuickView* pControl = controlPanel())
        pControl->hide();
}

void ClCameraPanels::toggleSettingPanel()
{
    QQuickView* pSetting = settingPanel();
    if (!pSetting)
        return;
    if (pSetting->isVisible()) {
        pSetting->hide();
        return;
    }
    pSetting->show();
    emit sigCamSetting();
}
