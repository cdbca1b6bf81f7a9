#include "TvDialView.h"

#include "BoxTitle.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ClWindowKeeper.h"
#include "TavoVendor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {
const QString kPictureFolderKey = QStringLiteral("Component/Setting/Menu/Picture");

// The bottom menu's words, by tool.
const char* const kBottomToolWords[] = {"", "mask", "highlight", "scroll"};
static_assert(std::size(kBottomToolWords) == TvDialView::eTOOL_SCROLL + 1, "a word for each tool");

QLatin1String bottomToolWord(TvDialView::eBottomTool eTool)
{
    return QLatin1String(kBottomToolWords[eTool]);
}
} // namespace

using namespace DialWords;

void TvDialView::startRecording()
{
    m_state = eSTATE_REC;
    m_recording.start();
}

// The dial's button is off already: the end of the recording leaves it so.
void TvDialView::stopFromDial()
{
    m_recording.stop(true);
}

void TvDialView::capCommand(const QString&)
{
    emit sigDialFocusOut();
    m_pParts->saveCapture();
    if (!m_pStatusIcon)
        return;
    emit sigStatusIcon(QStringLiteral("status_capture"));
    m_pStatusIcon->show();
    QPointer<QQuickView> icon = m_pStatusIcon;
    QTimer::singleShot(kCaptureIconMs, this, [icon] {
        if (icon)
            icon->hide();
    });
}

void TvDialView::handCommand(const QString& strParam)
{
    if (!strParam.isEmpty())
        return;
    if (m_bottomTool == eTOOL_NONE)
        emit sigDialCursorState(text(eCMD_HAND));
    m_state = eSTATE_HAND;
}

void TvDialView::penCommand(const QString&)
{
    takeTool(eCMD_PEN, eSTATE_PEN);
}

void TvDialView::markerCommand(const QString&)
{
    takeTool(eCMD_MARKER, eSTATE_MARKER);
}

void TvDialView::takeTool(DialWords::eWord eTool, eState eToolState)
{
    m_strTool = text(eTool);
    m_state = eToolState;
    emit sigDialCursorState(m_strTool);
}

void TvDialView::eraserCommand(const QString& strParam)
{
    act({{word(eERASER_ALL), &TvDialView::eraseAllSoon}, {word(eERASER_OBJECT), &TvDialView::takeObjectEraser}},
        strParam);
    emit sigDialCursorState(text(eCMD_ERASER));
}

// The page erases all; the tool comes back after a moment.
void TvDialView::eraseAllSoon()
{
    QTimer::singleShot(kEraserAllMs, this, &TvDialView::slotEraserAllTimer);
}

void TvDialView::takeObjectEraser()
{
    m_state = eSTATE_ERASER;
}

void TvDialView::modeCommand(const QString& strParam)
{
    if (m_bottomTool != eTOOL_NONE)
        emit sigBottomMenu(QString(bottomToolWord(m_bottomTool)));
    emit sigSendDialCmd(text(eCMD_MODE), strParam);
    emit sigSetVisibleCameraSet(false);
    emit sigSetVisibleCameraSelect(false);
    if (m_pCamControl)
        m_pCamControl->hide();
    enterMode(strParam);
    // Every other mode leaves the whiteboard bar, and the side menu's camera group and the camera list.
    if (!is(strParam, eMODE_WB) && m_pWbBar)
        m_pWbBar->close();
    if (!is(strParam, eMODE_CAMERA)) {
        tellSide(eSIDE_NO_CAMERA);
        if (m_pSelector->widget() && m_pSelector->widget()->isVisible())
            emit sigSelector();
    }
}

void TvDialView::enterPcDrawMode()
{
    m_state = eSTATE_PCDRAW;
}

void TvDialView::enterWbMode()
{
    if (m_pWbBar)
        m_pWbBar->show();
    m_state = eSTATE_WB;
}

void TvDialView::enterImageMode()
{
    m_state = eSTATE_IMAGE;
}

void TvDialView::enterPcMode()
{
    emit sigChangeState(QStringLiteral("state_visible_mode"));
    m_state = eSTATE_PC;
    if (m_pBottom && m_pDrawing && m_pSide) {
        m_pBottom->hide();
        m_pDrawing->hide();
        m_pSide->hide();
    }
    hide();
    if (!m_pPcMenu)
        initPcView();
    m_pKeeper->placePcMenu();
    m_pPcMenu->show();
}

// The side menu's camera buttons, and the camera panels when a camera is up.
void TvDialView::enterCameraMode()
{
    m_state = eSTATE_CAMERA;
    tellSide(eSIDE_CAMERA);
    if (m_bCameraUp)
        showCameraPanels();
}

void TvDialView::showCameraPanels()
{
    emit sigSetVisibleCameraSet(m_bCamSetBtn);
    emit sigSetVisibleCameraSelect(true);
    if (m_pCamControl)
        m_pCamControl->show();
}

// The side menu's stop: the dial's button is turned back when the recording has ended.
void TvDialView::stopRecording()
{
    m_recording.stop(false);
}

// The drawing window's own tools: it is told the word.
void TvDialView::toDrawingWindow(const QString& strWord)
{
    emit sigSideSendDrawCmd(strWord);
}

// Beside the side menu; unless a recording runs, it reads its settings and shows itself. Open, it closes.
void TvDialView::toggleRecSetting()
{
    if (!m_pRecSetting)
        initRecSetting();
    if (m_pRecSetting->isVisible()) {
        m_pRecSetting->close();
        return;
    }
    m_pKeeper->placeRecSetting();
    if (!isRecording() && !isRecordingStarting())
        m_pParts->showRecSetting(m_pRecSetting);
}

void TvDialView::placeDialAtRest()
{
    m_pKeeper->placeDialAtRest();
}

void TvDialView::placeCamSetting()
{
    m_pKeeper->placeCamSetting();
}

void TvDialView::insertPicture()
{
    m_state = eSTATE_HAND;
    emit sigChangeState(QStringLiteral("state_menu_hand"));
    emit sigDialCursorState(QStringLiteral("picture"));
    ClSetting setting;
    const QString strFolder =
        setting.getValue(kPictureFolderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .toString();
    const QString strFile = m_pParts->askPictureFile(strFolder);
    if (strFile.isEmpty())
        return;
    setting.setValue(kPictureFolderKey, QFileInfo(strFile).absolutePath());
    emit sigInsertImage(strFile);
}

// The tool's word again switches it off: the dial's pen or marker comes back.
void TvDialView::toggleBottomTool(eBottomTool eTool)
{
    if (m_bottomTool == eTool) {
        m_bottomTool = eTOOL_NONE;
        m_state = eSTATE_PEN;
        emit sigChangePenMarker(m_strTool);
        return;
    }
    m_bottomTool = eTool;
    emit sigChangeState(QStringLiteral("state_menu_hand"));
    if (eTool != eTOOL_SCROLL)
        emit sigDialCursorState(QString(bottomToolWord(eTool)));
}

void TvDialView::slotReqBottomCmd(QVariant cmd)
{
    const QString strCmd = cmd.toString();
    for (eBottomTool eTool : {eTOOL_MASK, eTOOL_HIGHLIGHT, eTOOL_SCROLL}) {
        if (strCmd == bottomToolWord(eTool))
            toggleBottomTool(eTool);
    }
}

void TvDialView::slotReqSideBackCmd(QVariant, QVariant)
{
    if (m_bottomTool == eTOOL_SCROLL)
        emit sigBottomMenu(QString(bottomToolWord(eTOOL_SCROLL)));
}

// Shown, the board first and the others once it is on the screen.
void TvDialView::setMenusVisible(bool bVisible, bool bSide)
{
    if (bVisible)
        m_pKeeper->showBoard();
    for (QQuickView* pView :
         {m_pBottom, bVisible ? nullptr : m_pDrawing, bSide ? m_pSide : nullptr, static_cast<QQuickView*>(this)}) {
        if (pView && bVisible)
            m_pKeeper->show(pView);
        else if (pView)
            pView->hide();
    }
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

// Back from PC mode: the menus again (the side menu only for the viewer), the drawing view in the mode.
void TvDialView::leavePcMode(bool bSide, const QString& strDialState, DialWords::eWord eMode)
{
    setMenusVisible(true, bSide);
    if (m_pPcMenu)
        m_pPcMenu->close();
    emit sigChangeState(strDialState);
    emit sigSendCmdDraw(text(eCMD_MODE), text(eMode));
}

void TvDialView::backToViewer()
{
    leavePcMode(true, QStringLiteral("state_menu_camera"), eMODE_CAMERA);
    enterCameraMode();
}

void TvDialView::backToPcDraw()
{
    leavePcMode(false, QStringLiteral("state_menu_pcdraw"), eMODE_PCDRAW);
}

void TvDialView::closeRecSetting()
{
    if (m_pRecSetting)
        m_pRecSetting->close();
}

// A start from the recording-settings window: the hub turns the dial's button on.
void TvDialView::startFromRecSetting()
{
    slotReqSendCmd(text(eCMD_REC), text(eREC_START));
    emit sigRecStateChange();
    closeRecSetting();
}

// The bar's words: its menu opens it with the pages' pictures; a page (1 to 4) is shown; any word folds it.
void TvDialView::slotRecvWbCmd(QVariant cmd)
{
    if (!m_pWbBar)
        return;
    // clang-format off
    static const struct { const char* word; int nPage; } l_words[] = {
        {"wbMenu", 0}, {"wb1", 1}, {"wb2", 2}, {"wb3", 3}, {"wb4", 4},
    };
    // clang-format on
    const QString strCmd = cmd.toString();
    const auto* w = std::find_if(std::begin(l_words), std::end(l_words),
                                 [&](const auto& row) { return strCmd == QLatin1String(row.word); });
    if (w != std::end(l_words) && w->nPage == 0) {
        emit sigSendWbCmd(m_pParts->grabScreen().toImage(), m_nMultiboard);
        m_pKeeper->placeWbBar(true);
        return;
    }
    if (w != std::end(l_words)) {
        emit sigMultiStored();
        m_nMultiboard = w->nPage;
        emit sigChangeMultiboardNum(m_nMultiboard);
    }
    m_pKeeper->placeWbBar(false);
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

void TvDialView::slotEraserAllTimer()
{
    emit sigChangePenMarker(m_strTool);
}

void TvDialView::slotMenuShowPos(eMENU_POS pos)
{
    if (pos != eMENU_POS_LEFT && pos != eMENU_POS_RIGHT)
        return;
    if (m_pRecSetting)
        m_pRecSetting->close();
    if (m_pCamSetting)
        m_pCamSetting->hide();
}

void TvDialView::slotBtmCenterShow(bool bShow)
{
    if (!bShow && m_pBottomCenter)
        m_pBottomCenter->close();
}

void TvDialView::slotEventShutcut(ClShortcutEvent::eShortcut code)
{
    if (ClShortcutEvent::isPcMode(code))
        slotReqSendCmd(text(eCMD_MODE), text(eMODE_PC));
}

QString TvDialView::mouseToolWord() const
{
    if (m_state == eSTATE_MARKER)
        return text(eCMD_MARKER);
    if (m_state == eSTATE_HAND)
        return text(eCMD_HAND);
    return text(eCMD_PEN);
}

void TvDialView::slotTvEventMouseRightPress()
{
    emit sigMouseLeft(true, mouseToolWord());
}

void TvDialView::slotTvEventMouseRightRelease()
{
    emit sigMouseLeft(false, mouseToolWord());
}

void TvDialView::slotRecStateIcon()
{
    if (m_pStatusIcon)
        m_pStatusIcon->setVisible(!m_pStatusIcon->isVisible());
}

void TvDialView::slotCameraSettingShow()
{
    if (!m_pCamSetting)
        return;
    if (m_pCamSetting->isVisible()) {
        m_pCamSetting->hide();
        return;
    }
    m_pCamSetting->show();
    emit sigCamSetting();
}

void TvDialView::slotCameraControlShow()
{
    if (!m_pCamControl)
        return;
    const int rc = m_pParts->cameraSetup();
    if (rc >= 0) {
        emit sigStartLive();
        m_pCamControl->show();
        m_bCamSetBtn = rc != AbsDialParts::kCameraUpWithoutSettings;
        emit sigSetVisibleCameraSet(m_bCamSetBtn);
        emit sigSetVisibleCameraSelect(true);
        m_bCameraUp = true;
    } else if (rc == AbsDialParts::kCameraNotOpened) {
        emit sigSelector();
    }
}

void TvDialView::slotCameraControlHide()
{
    if (!m_pCamControl)
        return;
    m_pParts->cameraTeardown();
    emit sigStopLive();
    m_pCamControl->hide();
    if (m_pCamSetting)
        m_pCamSetting->hide();
    emit sigSetVisibleCameraSet(false);
    emit sigSetVisibleCameraSelect(false);
    m_bCameraUp = false;
}

void TvDialView::setDefaultMode()
{
    if (!isTavoDeviceKey(m_pParts->searchCam()))
        return;
    emit sigChangeState(QStringLiteral("state_menu_camera"));
    emit sigSendCmdDraw(text(eCMD_MODE), text(eMODE_CAMERA));
    slotReqSendCmd(text(eCMD_MODE), text(eMODE_CAMERA));
    m_state = eSTATE_CAMERA;
    tellSide(eSIDE_CAMERA);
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
    if (m_pStatusIcon) {
        emit sigStatusIcon(QStringLiteral("status_recording"));
        m_pStatusIcon->show();
        m_pRecIconTimer->start();
    }
    m_pDrawing->setFlags(m_pDrawing->flags() | Qt::WindowDoesNotAcceptFocus);
}

void TvDialView::onRecordingStopped(bool bDialOff)
{
    tellSide(eSIDE_NOT_RECORDING);
    if (!bDialOff)
        emit sigRecStateChange();
    if (m_pStatusIcon) {
        m_pStatusIcon->hide();
        m_pRecIconTimer->stop();
    }
    m_pDrawing->setFlags(m_pDrawing->flags() & ~Qt::WindowDoesNotAcceptFocus);
    // While it recorded the drawing window could not take the focus back from wherever it went.
    giveDrawingFocus();
}

void TvDialView::quitNow()
{
    if (m_bQuitting)
        return;
    m_bQuitting = true;
    if (m_pExitBox)
        m_pExitBox->done(QMessageBox::Cancel);
    m_recording.stopThen(kStopWaitMs, [this](bool) {
        slotCameraControlHide();
        QCoreApplication::exit(0);
    });
}

void TvDialView::slotClose()
{
    // Once the program ends there is no question to ask.
    if (m_bQuitting)
        return;
    if (m_pExitBox) {
        // A second request withdraws the open question; the first call still owns the box.
        m_pExitBox->done(QMessageBox::Cancel);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(),
                                QCoreApplication::translate("QObject", "Exit this application?"),
                                QMessageBox::Ok | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Ok);
    box->button(QMessageBox::Cancel)->setText(QCoreApplication::translate("QDialogButtonBox", "Cancel"));
    box->setModal(true);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    fitBoxToTitle(box);
    m_pExitBox = box;
    const int result = box->exec();
    m_pExitBox = nullptr;
    delete box;
    if (result == QMessageBox::Ok)
        quitNow();
}

void TvDialView::slotScreenMessage(QVariant text)
{
    // Shown without a wait of its own (the answer that brings it comes from the event loop); one box at a time,
    // a newer message replaces the text.
    if (!m_screenBox) {
        auto* box =
            new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), QString(), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(true);
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
        m_screenBox = box;
    }
    m_screenBox->setText(text.toString());
    m_screenBox->show();
    m_screenBox->raise();
}
