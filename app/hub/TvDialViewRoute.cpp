// The hub's handlers: each passes a window's word or signal on to the part or window that acts on it.
#include "TvDialView.h"

#include "ClPictureChoice.h"
#include "ClSpread.h"
#include "ClWindowKeeper.h"
#include "TavoVendor.h"

#include <QCoreApplication>

using namespace DialWords;

void TvDialView::startRecording()
{
    m_tools.setState(ClToolState::eSTATE_REC);
    m_recording.start();
}

void TvDialView::capCommand()
{
    emit sigDialFocusOut();
    m_pParts->saveCapture();
    m_statusIcon.showCapture();
}

// Beside the side menu; unless a recording runs, it reads its settings and shows itself. Open, it closes.
void TvDialView::toggleRecSetting()
{
    if (!window(AbsDialParts::eWIN_REC_SETTING))
        initRecSetting();
    QQuickView* pRecSetting = window(AbsDialParts::eWIN_REC_SETTING);
    if (pRecSetting->isVisible()) {
        pRecSetting->close();
        return;
    }
    m_pKeeper->placeRecSetting();
    if (isRecording() || isRecordingStarting())
        return;
    m_pParts->showRecSetting(pRecSetting);
    m_pKeeper->show(pRecSetting);
}

void TvDialView::closeRecSetting()
{
    if (QQuickView* pRecSetting = window(AbsDialParts::eWIN_REC_SETTING))
        pRecSetting->close();
}

// A start from the recording-settings window: the hub turns the dial's button on.
void TvDialView::startFromRecSetting()
{
    slotReqSendCmd(text(eCMD_REC), text(eREC_START));
    emit sigRecStateChange();
    closeRecSetting();
}

void TvDialView::insertPicture()
{
    m_tools.takePicture();
    const QString strFile = ClPictureChoice::ask(m_pParts.get());
    if (!strFile.isEmpty())
        emit sigInsertImage(strFile);
}

// One box, made on first use and shown again later.
void TvDialView::showInformation()
{
    if (!m_pInfo) {
        m_pInfo = std::make_unique<ClSpread>();
        m_pInfo->initialize();
    }
    m_pInfo->showSpread(true);
    m_pInfo->raise();
}

void TvDialView::slotReqBottomCmd(QVariant cmd)
{
    m_tools.takeBottomTool(cmd.toString());
}

void TvDialView::slotReqSideBackCmd(QVariant, QVariant)
{
    m_tools.releaseScrollButton();
}

void TvDialView::slotMultiStoreMask()
{
    slotRecvWbCmd(QStringLiteral("wbMenuView"));
}

void TvDialView::slotContentsView(QVariant bShow)
{
    m_pKeeper->setMenusShown(bShow.toBool());
}

void TvDialView::slotSelectHand(QVariant bSelect)
{
    emit sigObjectSelect(bSelect == QVariant(true));
}

void TvDialView::slotScrollPcViewCapture()
{
    m_pKeeper->setMenusShown(false);
    m_pParts->pcViewCapture([this](const QString& strPath) {
        m_pKeeper->setMenusShown(true);
        emit sigScrollPcdraw(strPath);
    });
}

void TvDialView::slotMenuShowPos(eMENU_POS pos)
{
    if (pos != eMENU_POS_LEFT && pos != eMENU_POS_RIGHT)
        return;
    closeRecSetting();
    if (QQuickView* pCamSetting = window(AbsDialParts::eWIN_CAM_SETTING))
        pCamSetting->hide();
}

void TvDialView::slotBtmCenterShow(bool bShow)
{
    QQuickView* pBottomCenter = window(AbsDialParts::eWIN_BOTTOM_CENTER);
    if (!bShow && pBottomCenter)
        pBottomCenter->close();
}

void TvDialView::slotEventShutcut(ClShortcutEvent::eShortcut code)
{
    if (ClShortcutEvent::isPcMode(code))
        slotReqSendCmd(text(eCMD_MODE), text(eMODE_PC));
}

void TvDialView::slotTvEventMouseRightPress()
{
    emit sigMouseLeft(true, m_tools.eraserWord());
}

void TvDialView::slotTvEventMouseRightRelease()
{
    emit sigMouseLeft(false, m_tools.eraserWord());
}

void TvDialView::slotCameraSettingShow()
{
    m_camera.toggleSettingPanel();
}

void TvDialView::slotCameraControlShow()
{
    m_camera.bringUp();
}

void TvDialView::slotCameraControlHide()
{
    m_camera.bringDown();
}

void TvDialView::setDefaultMode()
{
    if (isTavoDeviceKey(m_pParts->searchCam()))
        m_modes.startInCameraMode();
}

// The capture's and the recorder's messages: a recording refused or ended, or a capture not saved, because the file
// cannot be written is told.
void TvDialView::slotRecvCmd(TV_CMD cmd)
{
    m_saveWarning.show(cmd);
}

void TvDialView::onRecordingStarted()
{
    emit sigDialFocusOut();
    tellSide(eSIDE_RECORDING);
    m_statusIcon.startRecording();
    m_pKeeper->setBoardTakesFocus(false);
}

void TvDialView::onRecordingStopped(bool bDialOff)
{
    tellSide(eSIDE_NOT_RECORDING);
    if (!bDialOff)
        emit sigRecStateChange();
    m_statusIcon.stopRecording();
    m_pKeeper->setBoardTakesFocus(true);
}

void TvDialView::quitNow()
{
    if (m_bQuitting)
        return;
    m_bQuitting = true;
    m_exitQuestion.withdraw();
    m_recording.stopThen(kStopWaitMs, [this](bool) {
        m_camera.bringDown();
        m_pKeeper->hideAll();
        QCoreApplication::exit(0);
    });
}

void TvDialView::slotClose()
{
    // Once the program ends there is no question to ask.
    if (!m_bQuitting && m_exitQuestion.ask())
        quitNow();
}

void TvDialView::slotScreenMessage(QVariant text)
{
    m_screenMessage.show(text.toString());
}
