#include "TvDialView.h"

#include "BoxTitle.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ClWindowKeeper.h"
#include "TavoVendor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTimer>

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

template <typename Row, typename... Param>
bool TvDialView::dispatch(std::initializer_list<Row> rows, const QString& strWord, const Param&... param)
{
    for (const Row& row : rows) {
        if (strWord == row.word) {
            (this->*row.handler)(param...);
            return true;
        }
    }
    return false;
}

bool TvDialView::route(std::initializer_list<stRoute> rows, const QString& strWord, const QString& strParam)
{
    return dispatch(rows, strWord, strParam);
}

bool TvDialView::act(std::initializer_list<stAction> rows, const QString& strWord)
{
    return dispatch(rows, strWord);
}

void TvDialView::slotReqSendCmd(QVariant cmd, QVariant param)
{
    route({{word(eCMD_REC), &TvDialView::recCommand},
           {word(eCMD_MODE), &TvDialView::modeCommand},
           {word(eCMD_CAP), &TvDialView::capCommand},
           {word(eCMD_HAND), &TvDialView::handCommand},
           {word(eCMD_PEN), &TvDialView::penCommand},
           {word(eCMD_MARKER), &TvDialView::markerCommand},
           {word(eCMD_ERASER), &TvDialView::eraserCommand}},
          cmd.toString(), param.toString());
}

void TvDialView::recCommand(const QString& strParam)
{
    if (is(strParam, eREC_START)) {
        m_state = eSTATE_REC;
        startRecording();
    } else if (is(strParam, eREC_STOP)) {
        // Set first: the stopped message may come back inside the send. A stop while nothing records is
        // no user's stop of a later recording.
        m_userStop = m_bRecording || m_recStarting;
        stopRecording();
    }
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
    if (is(strParam, eERASER_ALL))
        QTimer::singleShot(kEraserAllMs, this, &TvDialView::slotEraserAllTimer);
    else if (is(strParam, eERASER_OBJECT))
        m_state = eSTATE_ERASER;
    emit sigDialCursorState(text(eCMD_ERASER));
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
    if (!is(strParam, eMODE_WB) && m_pWbBar)
        m_pWbBar->close();
    if (!is(strParam, eMODE_CAMERA)) {
        emit sigSendSideMenu(QStringLiteral("camera"), QStringLiteral("hide"));
        if (m_pSelector->widget() && m_pSelector->widget()->isVisible())
            emit sigSelector();
    }
}

void TvDialView::enterMode(const QString& strMode)
{
    if (is(strMode, eMODE_PCDRAW)) {
        m_state = eSTATE_PCDRAW;
    } else if (is(strMode, eMODE_WB)) {
        if (m_pWbBar)
            m_pWbBar->show();
        m_state = eSTATE_WB;
    } else if (is(strMode, eMODE_IMAGE)) {
        m_state = eSTATE_IMAGE;
    } else if (is(strMode, eMODE_PC)) {
        enterPcMode();
    } else if (is(strMode, eMODE_CAMERA)) {
        enterCameraMode();
    }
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
    emit sigSendSideMenu(QStringLiteral("camera"), QStringLiteral("show"));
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

void TvDialView::sendRecCommand(const char* id)
{
    emit sigSendCmd(TvCmd::make(id));
}

void TvDialView::startRecording()
{
    // The screen is readied first (a Wayland desktop asks the user); a start while it is, is the same start.
    if (m_recStarting)
        return;
    m_recStarting = true;
    // An answer for a start that has ended since starts nothing.
    const int nStart = ++m_recStart;
    m_pParts->prepareRecording([this, nStart](bool bReady) {
        if (!m_recStarting || nStart != m_recStart)
            return;
        m_recStarting = false;
        if (bReady)
            sendRecCommand(TvCmdId::REC_START);
        else
            onRecordingStopped();
    });
}

void TvDialView::stopRecording()
{
    if (!m_recStarting) {
        sendRecCommand(TvCmdId::REC_STOP);
        return;
    }
    // Still waiting for the screen: the start ends here, and its question with it.
    m_recStarting = false;
    onRecordingStopped();
}

void TvDialView::slotReqSideCmd(QVariant cmd)
{
    const QString strWord = cmd.toString();
    // The drawing window's own tools: it is told the word.
    if (strWord == QLatin1String("text") || strWord == QLatin1String("capturearea")) {
        emit sigSideSendDrawCmd(strWord);
        return;
    }
    act({{QLatin1String("rec"), &TvDialView::toggleRecSetting},
         {QLatin1String("recording"), &TvDialView::stopRecording},
         {QLatin1String("sideMenu"), &TvDialView::placeDialAtRest},
         {QLatin1String("cam"), &TvDialView::placeCamSetting},
         {QLatin1String("picture"), &TvDialView::insertPicture}},
        strWord);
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
    if (!m_bRecording && !m_recStarting)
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

void TvDialView::slotReqPcCmd(QVariant cmd)
{
    const QString strWord = cmd.toString();
    act({{QLatin1String("information"), &TvDialView::showInformation},
         {QLatin1String("viewer"), &TvDialView::backToViewer},
         {QLatin1String("maximize"), &TvDialView::backToPcDraw}},
        strWord);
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

void TvDialView::slotReqRecSetCmd(QVariant cmd)
{
    const QString strCmd = cmd.toString();
    if (strCmd == QLatin1String("close")) {
        if (m_pRecSetting)
            m_pRecSetting->close();
    } else if (strCmd == QLatin1String("rec_start")) {
        slotReqSendCmd(text(eCMD_REC), text(eREC_START));
        emit sigRecStateChange();
        if (m_pRecSetting)
            m_pRecSetting->close();
    }
}

void TvDialView::slotRecvWbCmd(QVariant cmd)
{
    if (!m_pWbBar)
        return;
    const QString strCmd = cmd.toString();
    if (strCmd == QLatin1String("wbMenu")) {
        emit sigSendWbCmd(m_pParts->grabScreen().toImage(), m_nMultiboard);
        m_pKeeper->placeWbBar(true);
        return;
    }
    static const QStringList l_pages{QStringLiteral("wb1"), QStringLiteral("wb2"), QStringLiteral("wb3"),
                                     QStringLiteral("wb4")};
    const int nPage = l_pages.indexOf(strCmd);
    if (nPage >= 0) {
        emit sigMultiStored();
        m_nMultiboard = nPage + 1;
        emit sigChangeMultiboardNum(m_nMultiboard);
    }
    m_pKeeper->placeWbBar(false);
}

void TvDialView::slotMultiStoreMask()
{
    slotRecvWbCmd(QStringLiteral("wbMenuView"));
}

void TvDialView::slotRecvContentsCmd(QVariant cmd)
{
    if (cmd.toString() == QLatin1String("favorite"))
        emit sigFavoriteChange();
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
    emit sigSendSideMenu(QStringLiteral("camera"), QStringLiteral("show"));
}

void TvDialView::slotRecvCmd(TV_CMD cmd)
{
    if (TvCmd::is(cmd, TvCmdId::REC_FRAME_REQUEST))
        answerFrameRequest(cmd);
    else if (TvCmd::is(cmd, TvCmdId::REC_STARTED))
        onRecordingStarted();
    else if (TvCmd::is(cmd, TvCmdId::REC_STOPPED))
        onRecordingStopped();
    // A recording refused or ended, or a capture not saved, because the file cannot be written: say so.
    if (TvCmd::is(cmd, TvCmdId::REC_STOPPED) || TvCmd::is(cmd, TvCmdId::CAPTURE_NOT_SAVED))
        m_saveWarning.show(cmd);
}

void TvDialView::answerFrameRequest(const TV_CMD& cmd)
{
    const QVariant wanted = cmd.value(TvCmdKey::PARAM2);
    QSize size = wanted.canConvert<QSize>() ? wanted.toSize() : QSize(-1, -1);
    if (size.width() < 1 || size.height() < 1)
        size = m_clScreenRect.size();
    QPixmap frame = m_pParts->grabScreen();
    if (!frame.isNull())
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    TV_CMD reply = cmd;
    reply.insert(TvCmdKey::PARAM2, frame);
    reply.insert(TvCmdKey::ERROR,
                 TvCmd::errorValue(frame.isNull() ? TV_MSG::eCMD_ERR_FAILURE : TV_MSG::eCMD_ERR_SUCCESS));
    // The recording ends on such an answer instead of going on without pictures.
    if (frame.isNull() && m_pParts->screenRefused())
        reply.insert(TvCmdKey::REFUSED, true);
    emit sigSendCmd(reply);
}

void TvDialView::onRecordingStarted()
{
    emit sigDialFocusOut();
    m_userStop = false;
    m_bRecording = true;
    emit sigSendSideMenu(QStringLiteral("rec"), QStringLiteral("recording"));
    if (m_pStatusIcon) {
        emit sigStatusIcon(QStringLiteral("status_recording"));
        m_pStatusIcon->show();
        m_pRecIconTimer->start();
    }
    m_pDrawing->setFlags(m_pDrawing->flags() | Qt::WindowDoesNotAcceptFocus);
}

void TvDialView::onRecordingStopped()
{
    // Flags first: whoever waits for the end of the recording looks at them when the stop is announced.
    const bool bUserStop = m_userStop;
    m_userStop = false;
    m_bRecording = false;
    // The frames are kept for the recording until here (a start already waiting for the screen keeps them).
    if (!m_recStarting)
        m_pParts->endRecordingFrames();
    emit sigSendSideMenu(QStringLiteral("rec"), QStringLiteral("stop"));
    if (!bUserStop)
        emit sigRecStateChange();
    if (m_pStatusIcon) {
        m_pStatusIcon->hide();
        m_pRecIconTimer->stop();
    }
    m_pDrawing->setFlags(m_pDrawing->flags() & ~Qt::WindowDoesNotAcceptFocus);
    // While it recorded the drawing window could not take the focus back from wherever it went.
    giveDrawingFocus();
}

bool TvDialView::stopRecordingAndWait(int msWait)
{
    if (m_recStarting) {
        m_userStop = true;
        stopRecording();
    }
    if (!m_bRecording)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QMetaObject::Connection done = connect(this, &TvDialView::sigSendSideMenu, &loop, [this, &loop] {
        if (!m_bRecording)
            loop.quit();
    });
    m_userStop = true;
    sendRecCommand(TvCmdId::REC_STOP);
    if (m_bRecording) {
        timer.start(msWait);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(done);
    if (m_bRecording)
        qWarning("The recording did not report its end within %d ms", msWait);
    return !m_bRecording;
}

void TvDialView::quitNow()
{
    if (m_bQuitting)
        return;
    m_bQuitting = true;
    if (m_pExitBox)
        m_pExitBox->done(QMessageBox::Cancel);
    stopRecordingAndWait();
    slotCameraControlHide();
    QCoreApplication::exit(0);
}

void TvDialView::slotClose()
{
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
