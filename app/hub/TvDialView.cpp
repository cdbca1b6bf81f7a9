#include "TvDialView.h"

#include "ClCamDevice.h"
#include "ClCamSetting.h"
#include "ClEventProc.h"
#include "ClSelector.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ClVisualPresenter.h"
#include "ClWindowKeeper.h"
#include "SettingKeys.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTimer>

#include <utility>

TvDialView::TvDialView(std::unique_ptr<AbsDialParts> parts, QWindow* parent)
    : QQuickView(parent)
    , m_pParts(std::move(parts))
    , m_recording(m_pParts.get())
    , m_pKeeper(std::make_unique<ClWindowKeeper>(this))
{
    TvCmd::registerTypes();
    qRegisterMetaType<ClShortcutEvent::eShortcut>("ClShortcutEvent::eShortcut");

    m_pRecIconTimer = new QTimer(this);
    m_pRecIconTimer->setInterval(kRecIconMs);
    connect(m_pRecIconTimer, &QTimer::timeout, this, &TvDialView::slotRecStateIcon);
    m_pKeeper->setSideAtLeft([this] { return m_pParts->sideMenuAtLeft(m_pSide); });
    connect(&m_recording, &ClRecordingControl::sigStarted, this, &TvDialView::onRecordingStarted);
    connect(&m_recording, &ClRecordingControl::sigStopped, this, &TvDialView::onRecordingStopped);

    makeDrawingWindow();
    makeBottomWindows();
    wireDrawingWindow();
    wireCapture();
    wireCameraChange();
}

void TvDialView::makeDrawingWindow()
{
    m_pDrawing = m_pParts->createWindow(AbsDialParts::eWIN_DRAWING);
    m_pCapture = m_pParts->createScreenCapture(m_pDrawing);
    m_pSelector = new ClSelector(m_pDrawing);
    m_pDrawing->rootContext()->setContextProperty(QStringLiteral("screenObject"), m_pCapture);
    m_pDrawing->rootContext()->setContextProperty(QStringLiteral("selectorWidget"), m_pSelector);
    m_pDrawing->setSource(qmlUrl(QStringLiteral("qrc:qml/main.qml")));
    m_pKeeper->adopt(AbsDialParts::eWIN_DRAWING, m_pDrawing);
}

// The bottom-centre window, the whiteboard bar (collapsed) and the status icon.
void TvDialView::makeBottomWindows()
{
    m_pBottomCenter = makeWindow(AbsDialParts::eWIN_BOTTOM_CENTER, "qrc:qml/BottomCenter.qml");
    m_pWbBar = makeWindow(AbsDialParts::eWIN_WB_BAR, "qrc:qml/BottomWB.qml");
    slotRecvWbCmd(QStringLiteral("wbMenuView"));
    m_pStatusIcon = makeWindow(AbsDialParts::eWIN_STATUS_ICON, "qrc:qml/StatusIcon.qml");
}

// The drawing window and its QML root, the whiteboard bar, the status icon and the bottom-centre window.
void TvDialView::wireDrawingWindow()
{
    QObject* drawRoot = rootOf(m_pDrawing);
    QObject* wbRoot = rootOf(m_pWbBar);
    connect(this, SIGNAL(sigSendCmdDraw(QVariant, QVariant)), drawRoot, SLOT(slotReqSendCmd(QVariant, QVariant)));
    connect(wbRoot, SIGNAL(sigReqSendCmd(QVariant)), this, SLOT(slotRecvWbCmd(QVariant)));
    connect(this, SIGNAL(sigSendWbCmd(QVariant, QVariant)), wbRoot, SLOT(slotRecvWBImg(QVariant, QVariant)));
    connect(this, SIGNAL(sigChangeMultiboardNum(QVariant)), drawRoot, SLOT(slotChangeMultiboard(QVariant)));
    connect(this, SIGNAL(sigMultiStored()), wbRoot, SLOT(slotMultiStored()));
    connect(this, SIGNAL(sigStatusIcon(QVariant)), rootOf(m_pStatusIcon), SLOT(slotViewIcon(QVariant)));
    connect(drawRoot, SIGNAL(sigContentsView(QVariant)), this, SLOT(slotContentsView(QVariant)));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), drawRoot, SLOT(slotScreenInfo(QVariant)));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), m_pDrawing, SLOT(slotScreenInfo(QVariant)));
    connect(this, SIGNAL(sigInsertImage(QVariant)), drawRoot, SLOT(slotInsertImage(QVariant)));
    connect(m_pDrawing, SIGNAL(sigMenuShowPos(eMENU_POS)), this, SLOT(slotMenuShowPos(eMENU_POS)));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), wbRoot, SLOT(slotMultiStored()));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), this, SLOT(slotMultiStoreMask()));
    connect(m_pBottomCenter, SIGNAL(sigPptSlideShow(bool)), this, SLOT(slotBtmCenterShow(bool)));
    connect(rootOf(m_pBottomCenter), SIGNAL(sigReqSendCmd(QVariant)), m_pBottomCenter, SLOT(slotReqSendCmd(QVariant)));
    connect(m_pDrawing, SIGNAL(sigPressKeyEscape()), this, SLOT(slotClose()));
    connect(m_pDrawing, SIGNAL(sigEventShutcut(ClShortcutEvent::eShortcut)), this,
            SLOT(slotEventShutcut(ClShortcutEvent::eShortcut)));
    connect(this, SIGNAL(sigSideSendDrawCmd(QString)), m_pDrawing, SLOT(slotRecvSideCmd(QString)));
    connect(this, SIGNAL(sigContentsPositon(QVariant, QVariant)), drawRoot, SLOT(slotContentsPos(QVariant, QVariant)));
    connect(this, SIGNAL(sigDialCursorState(QString)), m_pDrawing, SLOT(slotRecvDialCmd(QString)));
    connect(m_pDrawing, SIGNAL(sigSelectHand(QVariant)), this, SLOT(slotSelectHand(QVariant)));
    connect(m_pDrawing, SIGNAL(sigTvEventMouseRightPress()), this, SLOT(slotTvEventMouseRightPress()));
    connect(m_pDrawing, SIGNAL(sigTvEventMouseRightRelase()), this, SLOT(slotTvEventMouseRightRelease()));
    connect(this, SIGNAL(sigMouseLeft(QVariant, QVariant)), drawRoot, SLOT(slotMouseEraser(QVariant, QVariant)));
    connect(drawRoot, SIGNAL(sigScrollPcViewCapture()), this, SLOT(slotScrollPcViewCapture()));
    connect(this, SIGNAL(sigScrollPcdraw(QVariant)), drawRoot, SLOT(slotScrollPcdraw(QVariant)));
}

// The screen capture: its pictures into the page, its answers and messages to the hub.
void TvDialView::wireCapture()
{
    QObject* drawRoot = rootOf(m_pDrawing);
    connect(this, SIGNAL(sigScreenInfo(QVariant)), m_pCapture, SLOT(slotScreen(QVariant)));
    connect(m_pCapture, SIGNAL(sigCaptureInsert(QVariant)), drawRoot, SLOT(slotInsertImage(QVariant)));
    connect(m_pCapture, SIGNAL(sigSendCmd(TV_CMD)), this, SLOT(slotRecvCmd(TV_CMD)));
    connect(m_pCapture, SIGNAL(sigScreenMessage(QVariant)), this, SLOT(slotScreenMessage(QVariant)));
    connect(m_pDrawing, SIGNAL(sigSendCaptureAreaRect(QRect, WId)), m_pCapture, SLOT(slotCaptreArea(QRect, WId)));
}

// A camera change reaches the selector first, the settings proxy second and the bring-up last.
void TvDialView::wireCameraChange()
{
    ClVisualPresenter* presenter = ClVisualPresenter::getInstance();
    connect(presenter, &ClVisualPresenter::devChanged, m_pSelector, &ClSelector::devChanged);
    connect(presenter, &ClVisualPresenter::devChanged, ClCamSetting::getInstance(),
            &ClCamSetting::visualPresenterChanged);
    connect(presenter, &ClVisualPresenter::devChanged, this, &TvDialView::slotCameraControlShow);
    connect(presenter, &ClVisualPresenter::disconnected, this, &TvDialView::slotCameraControlHide);
    connect(this, &TvDialView::sigStartLive, m_pSelector, &ClSelector::sigStartLive);
    connect(this, &TvDialView::sigStopLive, m_pSelector, &ClSelector::sigStopLive);
    connect(this, &TvDialView::sigSelector, m_pSelector, &ClSelector::sigSelector);
}

TvDialView::~TvDialView()
{
    delete m_screenBox;
    delete m_pRecorder;
    // The windows live as long as the hub: the drawing window last, the others connect to it.
    for (QQuickView* pView : {m_pPcMenu, m_pRecSetting, m_pCamSetting, m_pCamControl, m_pBottom, m_pSide, m_pStatusIcon,
                              m_pWbBar, m_pBottomCenter})
        delete pView;
    delete m_pCapture;
    delete m_pDrawing;
}

QObject* TvDialView::rootOf(QQuickView* pView)
{
    return pView ? pView->rootObject() : nullptr;
}

QQuickView* TvDialView::window(AbsDialParts::eWindow eKind) const
{
    return m_pKeeper->window(eKind);
}

// A window of the kind with its QML source, set up by the keeper.
QQuickView* TvDialView::makeWindow(AbsDialParts::eWindow eKind, const char* source)
{
    QQuickView* pView = m_pParts->createWindow(eKind);
    pView->setSource(qmlUrl(QString::fromLatin1(source)));
    m_pKeeper->adopt(eKind, pView);
    return pView;
}

bool TvDialView::initialize()
{
    m_strDialSkin = readSetting(SettingKeys::kDialSkin).toString();
    ClEventProc::getInstance()->addObject(m_pDrawing, eTAVO_EVENT_INPUT);
    ClEventProc::getInstance()->addObject(m_pDrawing, eTAVO_EVENT_SHORTCUT);

    m_pRecorder = m_pParts->createRecorder();
    connect(&m_recording, SIGNAL(sigSendCmd(TV_CMD)), m_pRecorder, SLOT(slotRecvCmd(TV_CMD)));
    connect(m_pRecorder, SIGNAL(sigSendCmd(TV_CMD)), &m_recording, SLOT(slotRecvCmd(TV_CMD)));
    connect(m_pRecorder, SIGNAL(sigSendCmd(TV_CMD)), this, SLOT(slotRecvCmd(TV_CMD)));

    QObject* dialRoot = rootObject();
    QObject* drawRoot = rootOf(m_pDrawing);
    connect(dialRoot, SIGNAL(sigReqSendCmd(QVariant, QVariant)), this, SLOT(slotReqDialCmd(QVariant, QVariant)));
    connect(this, SIGNAL(sigRecStateChange()), dialRoot, SLOT(slotRecStateChange()));
    connect(this, SIGNAL(sigChangePenMarker(QVariant)), dialRoot, SLOT(changePenMarker(QVariant)));
    connect(this, SIGNAL(sigChangeState(QVariant)), dialRoot, SLOT(slotChangeState(QVariant)));
    connect(m_pDrawing, SIGNAL(sigReqDialCmd(QVariant)), dialRoot, SLOT(slotChangeState(QVariant)));
    connect(this, SIGNAL(sigObjectSelect(QVariant)), dialRoot, SLOT(slotObjectSelect(QVariant)));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), dialRoot, SLOT(slotFocusInDraw()));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), this, SLOT(slotChangeSmallMask()));
    connect(dialRoot, SIGNAL(sigStateChange()), this, SLOT(slotChangeNomalMask()));
    connect(this, SIGNAL(sigDialFocusOut()), m_pDrawing, SIGNAL(sigDrawingFocusIn()));
    connect(drawRoot, SIGNAL(sigReqSendDrawCmd(QVariant, QVariant)), this, SLOT(slotReqSendCmd(QVariant, QVariant)));

    m_pKeeper->show(m_pWbBar);
    return true;
}

void TvDialView::initSideView()
{
    m_pSide = makeWindow(AbsDialParts::eWIN_SIDE_MENU, "qrc:qml/SideMenu.qml");
    QObject* sideRoot = rootOf(m_pSide);
    QObject* drawRoot = rootOf(m_pDrawing);
    connect(sideRoot, SIGNAL(sigReqSendCmd(QVariant)), drawRoot, SLOT(slotReqSideCmd(QVariant)));
    connect(sideRoot, SIGNAL(sigReqSendBackCmd(QVariant, QVariant)), drawRoot,
            SLOT(slotReqSideBackCmd(QVariant, QVariant)));
    connect(sideRoot, SIGNAL(sigReqSendBackCmd(QVariant, QVariant)), this,
            SLOT(slotReqSideBackCmd(QVariant, QVariant)));
    connect(sideRoot, SIGNAL(sigReqSendCmd(QVariant)), this, SLOT(slotReqSideCmd(QVariant)));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), sideRoot, SLOT(slotScreenInfo(QVariant)));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), m_pSide, SLOT(slotScreenInfo(QVariant)));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), m_pSide, SLOT(slotMenuHide()));
    connect(m_pDrawing, SIGNAL(sigMenuShowPos(eMENU_POS)), m_pSide, SLOT(slotMenuShowPos(eMENU_POS)));
    connect(this, SIGNAL(sigSetVisibleCameraSelect(QVariant)), sideRoot, SLOT(slotSetVisibleCameraSelect(QVariant)));
    connect(this, SIGNAL(sigSetVisibleCameraSet(QVariant)), sideRoot, SLOT(slotSetVisibleCameraSet(QVariant)));
    connect(m_pSide, SIGNAL(sigPressKeyEscape()), this, SLOT(slotClose()));
    connect(sideRoot, SIGNAL(sigExitApp()), this, SLOT(slotClose()));
    connect(m_pDrawing, SIGNAL(sigReqSideRelaseCmd(QVariant)), sideRoot, SLOT(slotReleaseCmd(QVariant)));
    connect(this, SIGNAL(sigSendSideMenu(QVariant, QVariant)), sideRoot, SLOT(slotStateCmd(QVariant, QVariant)));
    connect(drawRoot, SIGNAL(sigReqSendContentsCmd(QVariant)), this, SLOT(slotRecvContentsCmd(QVariant)));
    connect(this, SIGNAL(sigFavoriteChange()), sideRoot, SLOT(slotFavoriteChange()));
    connect(drawRoot, SIGNAL(sigMultiboard(QVariant)), sideRoot, SLOT(slotRefineChange(QVariant)));

    emit sigScreenInfo(m_clScreenRect);
    m_pKeeper->placeSideMenu();
}

void TvDialView::initBtmView()
{
    m_pBottom = makeWindow(AbsDialParts::eWIN_BOTTOM_MENU, "qrc:qml/BottomMenu.qml");
    QObject* bottomRoot = rootOf(m_pBottom);
    connect(bottomRoot, SIGNAL(sigReqSendCmd(QVariant)), rootOf(m_pDrawing), SLOT(slotReqBottomCmd(QVariant)));
    connect(bottomRoot, SIGNAL(sigReqSendCmd(QVariant)), this, SLOT(slotReqBottomCmd(QVariant)));
    connect(this, SIGNAL(sigBottomMenu(QVariant)), bottomRoot, SLOT(slotBtnRelease(QVariant)));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), bottomRoot, SLOT(slotScreenInfo(QVariant)));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), m_pBottom, SLOT(slotScreenInfo(QVariant)));
    emit sigScreenInfo(m_clScreenRect);
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), m_pBottom, SLOT(slotMenuHide()));
    connect(m_pDrawing, SIGNAL(sigMenuShowPos(eMENU_POS)), m_pBottom, SLOT(slotMenuShowPos(eMENU_POS)));
    connect(this, SIGNAL(sigSendDialCmd(QVariant, QVariant)), bottomRoot, SLOT(slotReqSendCmd(QVariant, QVariant)));
    m_pKeeper->placeBottomMenu();
}

void TvDialView::initCameraCtrl()
{
    m_pCamControl = makeWindow(AbsDialParts::eWIN_CAM_CONTROL, "qrc:qml/CamControl.qml");
    m_pKeeper->placeCamControl();
    QObject* panelRoot = rootOf(m_pCamControl);
    QObject* drawRoot = rootOf(m_pDrawing);
    connect(panelRoot, SIGNAL(sigFreezeClick(QVariant)), drawRoot, SLOT(slotFreezeClick(QVariant)));
    connect(panelRoot, SIGNAL(sigRotateClick(QVariant)), drawRoot, SLOT(slotRotateClick(QVariant)));
    connect(panelRoot, SIGNAL(sigZoomClick(QVariant)), drawRoot, SLOT(slotZoomClick(QVariant)));
    connect(drawRoot, SIGNAL(sigRotateChange()), panelRoot, SLOT(slotRotateChange()));
    connect(drawRoot, SIGNAL(sigFreezeChange()), panelRoot, SLOT(slotFreezeChange()));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), panelRoot, SLOT(slotScreenInfo(QVariant)));
    emit sigScreenInfo(m_clScreenRect);

    QObject* control = m_pParts->cameraControl();
    connect(control, SIGNAL(devChanged(QVariant)), drawRoot, SLOT(slotCamConnect(QVariant)));
    connect(control, SIGNAL(sigStreamStart(QVariant)), drawRoot, SLOT(slotStreamStart(QVariant)));
    connect(control, SIGNAL(sigStartLive()), drawRoot, SLOT(slotStartLive()));
    connect(control, SIGNAL(sigStopLive()), drawRoot, SLOT(slotStopLive()));
    connect(control, SIGNAL(sigError()), m_pSelector, SIGNAL(sigError()));
    connect(control, SIGNAL(sigSetResolution(QVariant)), drawRoot, SLOT(slotSetResolution(QVariant)));
    connect(control, SIGNAL(sigQmlInit()), panelRoot, SLOT(slotInitialize()));
    connect(panelRoot, SIGNAL(sigRecvZoomChange(QVariant)), control, SLOT(slotRecvZoomChange(QVariant)));
    connect(panelRoot, SIGNAL(sigRecvIrisChange(QVariant)), control, SLOT(slotRecvIrisChange(QVariant)));
    connect(panelRoot, SIGNAL(sigRecvAfChange(QVariant)), control, SLOT(slotRecvAfChange(QVariant)));
}

void TvDialView::initCameraSet()
{
    m_pCamSetting = makeWindow(AbsDialParts::eWIN_CAM_SETTING, "qrc:qml/CamSetting.qml");
    m_pKeeper->placeCamSetting();
    QObject* panelRoot = rootOf(m_pCamSetting);
    connect(rootOf(m_pDrawing), SIGNAL(sigCamSetting()), this, SLOT(slotCameraSettingShow()));
    connect(this, SIGNAL(sigCamSetting()), panelRoot, SLOT(slotInitialize()));
    connect(panelRoot, SIGNAL(sigReconnect()), m_pSelector, SIGNAL(sigReconnect()));
    connect(panelRoot, SIGNAL(sigClose()), m_pCamSetting, SLOT(hide()));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), m_pCamSetting, SLOT(hide()));
    connect(this, SIGNAL(sigScreenInfo(QVariant)), panelRoot, SLOT(slotScreenInfo(QVariant)));
    emit sigScreenInfo(m_clScreenRect);
}

void TvDialView::initRecSetting()
{
    m_pRecSetting = makeWindow(AbsDialParts::eWIN_REC_SETTING, "qrc:qml/RecSetting.qml");
    QObject* root = rootOf(m_pRecSetting);
    connect(root, SIGNAL(sigReqSendCmd(QVariant)), this, SLOT(slotReqRecSetCmd(QVariant)));
    connect(m_pRecSetting, SIGNAL(sigRecSetting(QVariant, QVariant, QVariant)), root,
            SLOT(slotRecSetting(QVariant, QVariant, QVariant)));
    connect(m_pDrawing, SIGNAL(sigDrawingFocusIn()), m_pRecSetting, SLOT(close()));
    connect(root, SIGNAL(sigChangeRecSize(QVariant)), m_pRecSetting, SLOT(slotRecvRecSize(QVariant)));
    connect(root, SIGNAL(sigChangeRecInter(QVariant)), m_pRecSetting, SLOT(slotRecvRecInter(QVariant)));
}

void TvDialView::initPcView()
{
    const char* source =
        m_strDialSkin == QLatin1String(SettingKeys::kDialSkinLayout) ? "qrc:qml/PcMenuSkin.qml" : "qrc:qml/PcMenu.qml";
    m_pPcMenu = makeWindow(AbsDialParts::eWIN_PC_MENU, source);
    connect(rootOf(m_pPcMenu), SIGNAL(sigReqSendCmd(QVariant)), this, SLOT(slotReqPcCmd(QVariant)));
}

void TvDialView::ShowMenu()
{
    if (m_pSide)
        m_pSide->show();
    m_pKeeper->menusShown();
}

void TvDialView::ShowDrawing()
{
    m_pKeeper->showBoard();
}

void TvDialView::ShowBottm()
{
    if (m_pBottom)
        m_pBottom->show();
}

void TvDialView::slotScreenInfo(QVariant rect)
{
    const QRect r = rect.toRect();
    m_pKeeper->setScreen(r);
    m_pKeeper->placeOnScreen();
    emit sigContentsPositon(m_pDrawing->x(), m_pDrawing->y());
    emit sigScreenInfo(r);
    m_clScreenRect = r;
}

QUrl TvDialView::qmlUrl(const QString& strSource)
{
    QUrl url(strSource);
    if (!url.path().startsWith(QLatin1Char('/')))
        url.setPath(QLatin1Char('/') + url.path());
    return url;
}

QString TvDialView::maskPicture(const QString& strSkin, bool bSmall)
{
    const bool bSkin = strSkin == QLatin1String(SettingKeys::kDialSkinLayout);
    if (bSmall)
        return bSkin ? QStringLiteral(":/Dial_skin/status_mode_pc_b")
                     : QStringLiteral(":/Dial_def/status_mode_camera_b");
    return bSkin ? QStringLiteral(":/Dial_skin/instruction") : QStringLiteral(":/Dial_def/instruction");
}

// Before any screen is known the picture keeps its design size.
void TvDialView::applyMask(const QString& strPicture)
{
    m_pKeeper->setDialMask(strPicture);
}

void TvDialView::slotChangeNomalMask()
{
    applyMask(maskPicture(m_strDialSkin, false));
}

// Hidden and shown again (the keeper folds it), then the small mask.
void TvDialView::slotChangeSmallMask()
{
    m_pKeeper->refold();
    applyMask(maskPicture(m_strDialSkin, true));
}

void TvDialView::giveDrawingFocus()
{
    m_pKeeper->giveBoardFocus();
}

void TvDialView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        slotClose();
}

void TvDialView::mousePressEvent(QMouseEvent* event)
{
    m_clPressPos = event->localPos().toPoint();
    QQuickView::mousePressEvent(event);
}

void TvDialView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_clPressPos.isNull())
        setPosition(position() + event->localPos().toPoint() - m_clPressPos);
    QQuickView::mouseMoveEvent(event);
}

void TvDialView::mouseReleaseEvent(QMouseEvent* event)
{
    m_clPressPos = QPoint();
    QQuickView::mouseReleaseEvent(event);
}
