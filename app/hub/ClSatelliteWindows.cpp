#include "ClSatelliteWindows.h"

#include "ClCamDevice.h"
#include "ClCamSetting.h"
#include "ClSelector.h"
#include "ClVisualPresenter.h"
#include "ClWindowKeeper.h"
#include "SettingKeys.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>

namespace {

QObject* rootOf(QQuickView* pView)
{
    return pView ? pView->rootObject() : nullptr;
}

} // namespace

ClSatelliteWindows::ClSatelliteWindows(AbsDialParts* parts, ClWindowKeeper* keeper, QQuickView* pDial)
    : m_pParts(parts)
    , m_pKeeper(keeper)
    , m_pDial(pDial)
{
}

ClSatelliteWindows::~ClSatelliteWindows()
{
    destroyAll();
}

void ClSatelliteWindows::destroyAll()
{
    // The board last: the others connect to it.
    for (eWindow eKind : {AbsDialParts::eWIN_PC_MENU, AbsDialParts::eWIN_REC_SETTING, AbsDialParts::eWIN_CAM_SETTING,
                          AbsDialParts::eWIN_CAM_CONTROL, AbsDialParts::eWIN_BOTTOM_MENU, AbsDialParts::eWIN_SIDE_MENU,
                          AbsDialParts::eWIN_STATUS_ICON, AbsDialParts::eWIN_WB_BAR, AbsDialParts::eWIN_BOTTOM_CENTER})
        delete m_views[eKind];
    delete m_pCapture;
    m_pCapture = nullptr;
    m_pSelector = nullptr; // the board's child
    delete board();
}

QUrl ClSatelliteWindows::qmlUrl(const QString& strSource)
{
    QUrl url(strSource);
    if (!url.path().startsWith(QLatin1Char('/')))
        url.setPath(QLatin1Char('/') + url.path());
    return url;
}

QQuickView* ClSatelliteWindows::make(eWindow eKind, const char* source)
{
    QQuickView* pView = m_pParts->createWindow(eKind);
    pView->setSource(qmlUrl(QString::fromLatin1(source)));
    m_pKeeper->adopt(eKind, pView);
    m_views[eKind] = pView;
    return pView;
}

void ClSatelliteWindows::makeBoard()
{
    QQuickView* pBoard = m_pParts->createWindow(AbsDialParts::eWIN_DRAWING);
    m_views[AbsDialParts::eWIN_DRAWING] = pBoard;
    m_pCapture = m_pParts->createScreenCapture(pBoard);
    m_pSelector = new ClSelector(pBoard);
    pBoard->rootContext()->setContextProperty(QStringLiteral("screenObject"), m_pCapture);
    pBoard->rootContext()->setContextProperty(QStringLiteral("selectorWidget"), m_pSelector);
    pBoard->setSource(qmlUrl(QStringLiteral("qrc:qml/main.qml")));
    m_pKeeper->adopt(AbsDialParts::eWIN_DRAWING, pBoard);

    make(AbsDialParts::eWIN_BOTTOM_CENTER, "qrc:qml/BottomCenter.qml");
    make(AbsDialParts::eWIN_WB_BAR, "qrc:qml/BottomWB.qml");
    m_pKeeper->placeWbBar(false);
    make(AbsDialParts::eWIN_STATUS_ICON, "qrc:qml/StatusIcon.qml");
    wireBoard();
    wireCapture();
    wireCameraChange();
}

// The board and its QML root, the whiteboard bar, the status icon and the bottom-centre window.
void ClSatelliteWindows::wireBoard()
{
    QQuickView* pBoard = board();
    QQuickView* pBottomCenter = view(AbsDialParts::eWIN_BOTTOM_CENTER);
    QObject* hub = m_pDial;
    QObject* drawRoot = rootOf(pBoard);
    QObject* wbRoot = rootOf(view(AbsDialParts::eWIN_WB_BAR));
    QObject::connect(hub, SIGNAL(sigSendCmdDraw(QVariant, QVariant)), drawRoot,
                     SLOT(slotReqSendCmd(QVariant, QVariant)));
    QObject::connect(wbRoot, SIGNAL(sigReqSendCmd(QVariant)), hub, SLOT(slotRecvWbCmd(QVariant)));
    QObject::connect(hub, SIGNAL(sigSendWbCmd(QVariant, QVariant)), wbRoot, SLOT(slotRecvWBImg(QVariant, QVariant)));
    QObject::connect(hub, SIGNAL(sigChangeMultiboardNum(QVariant)), drawRoot, SLOT(slotChangeMultiboard(QVariant)));
    QObject::connect(hub, SIGNAL(sigMultiStored()), wbRoot, SLOT(slotMultiStored()));
    QObject::connect(hub, SIGNAL(sigStatusIcon(QVariant)), rootOf(view(AbsDialParts::eWIN_STATUS_ICON)),
                     SLOT(slotViewIcon(QVariant)));
    QObject::connect(drawRoot, SIGNAL(sigContentsView(QVariant)), hub, SLOT(slotContentsView(QVariant)));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), drawRoot, SLOT(slotScreenInfo(QVariant)));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), pBoard, SLOT(slotScreenInfo(QVariant)));
    QObject::connect(hub, SIGNAL(sigInsertImage(QVariant)), drawRoot, SLOT(slotInsertImage(QVariant)));
    QObject::connect(pBoard, SIGNAL(sigMenuShowPos(eMENU_POS)), hub, SLOT(slotMenuShowPos(eMENU_POS)));
    QObject::connect(pBoard, SIGNAL(sigDrawingFocusIn()), wbRoot, SLOT(slotMultiStored()));
    QObject::connect(pBoard, SIGNAL(sigDrawingFocusIn()), hub, SLOT(slotMultiStoreMask()));
    QObject::connect(pBottomCenter, SIGNAL(sigPptSlideShow(bool)), hub, SLOT(slotBtmCenterShow(bool)));
    QObject::connect(rootOf(pBottomCenter), SIGNAL(sigReqSendCmd(QVariant)), pBottomCenter,
                     SLOT(slotReqSendCmd(QVariant)));
    QObject::connect(pBoard, SIGNAL(sigPressKeyEscape()), hub, SLOT(slotClose()));
    QObject::connect(pBoard, SIGNAL(sigEventShutcut(ClShortcutEvent::eShortcut)), hub,
                     SLOT(slotEventShutcut(ClShortcutEvent::eShortcut)));
    QObject::connect(hub, SIGNAL(sigSideSendDrawCmd(QString)), pBoard, SLOT(slotRecvSideCmd(QString)));
    QObject::connect(hub, SIGNAL(sigContentsPositon(QVariant, QVariant)), drawRoot,
                     SLOT(slotContentsPos(QVariant, QVariant)));
    QObject::connect(hub, SIGNAL(sigDialCursorState(QString)), pBoard, SLOT(slotRecvDialCmd(QString)));
    QObject::connect(pBoard, SIGNAL(sigSelectHand(QVariant)), hub, SLOT(slotSelectHand(QVariant)));
    QObject::connect(pBoard, SIGNAL(sigTvEventMouseRightPress()), hub, SLOT(slotTvEventMouseRightPress()));
    QObject::connect(pBoard, SIGNAL(sigTvEventMouseRightRelase()), hub, SLOT(slotTvEventMouseRightRelease()));
    QObject::connect(hub, SIGNAL(sigMouseLeft(QVariant, QVariant)), drawRoot,
                     SLOT(slotMouseEraser(QVariant, QVariant)));
    QObject::connect(drawRoot, SIGNAL(sigScrollPcViewCapture()), hub, SLOT(slotScrollPcViewCapture()));
    QObject::connect(hub, SIGNAL(sigScrollPcdraw(QVariant)), drawRoot, SLOT(slotScrollPcdraw(QVariant)));
}

// The screen capture: its pictures into the page, its answers and messages to the hub.
void ClSatelliteWindows::wireCapture()
{
    QObject* hub = m_pDial;
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), m_pCapture, SLOT(slotScreen(QVariant)));
    QObject::connect(m_pCapture, SIGNAL(sigCaptureInsert(QVariant)), rootOf(board()), SLOT(slotInsertImage(QVariant)));
    QObject::connect(m_pCapture, SIGNAL(sigSendCmd(TV_CMD)), hub, SLOT(slotRecvCmd(TV_CMD)));
    QObject::connect(m_pCapture, SIGNAL(sigScreenMessage(QVariant)), hub, SLOT(slotScreenMessage(QVariant)));
    QObject::connect(board(), SIGNAL(sigSendCaptureAreaRect(QRect, WId)), m_pCapture, SLOT(slotCaptreArea(QRect, WId)));
}

void ClSatelliteWindows::wireCameraChange()
{
    ClVisualPresenter* presenter = ClVisualPresenter::getInstance();
    QObject* hub = m_pDial;
    QObject::connect(presenter, &ClVisualPresenter::devChanged, m_pSelector, &ClSelector::devChanged);
    QObject::connect(presenter, &ClVisualPresenter::devChanged, ClCamSetting::getInstance(),
                     &ClCamSetting::visualPresenterChanged);
    QObject::connect(presenter, SIGNAL(devChanged()), hub, SLOT(slotCameraControlShow()));
    QObject::connect(presenter, SIGNAL(disconnected()), hub, SLOT(slotCameraControlHide()));
    QObject::connect(hub, SIGNAL(sigStartLive()), m_pSelector, SIGNAL(sigStartLive()));
    QObject::connect(hub, SIGNAL(sigStopLive()), m_pSelector, SIGNAL(sigStopLive()));
    QObject::connect(hub, SIGNAL(sigSelector()), m_pSelector, SIGNAL(sigSelector()));
}

void ClSatelliteWindows::wireDial()
{
    QObject* hub = m_pDial;
    QObject* dialRoot = m_pDial->rootObject();
    QQuickView* pBoard = board();
    QObject::connect(dialRoot, SIGNAL(sigReqSendCmd(QVariant, QVariant)), hub,
                     SLOT(slotReqDialCmd(QVariant, QVariant)));
    QObject::connect(hub, SIGNAL(sigRecStateChange()), dialRoot, SLOT(slotRecStateChange()));
    QObject::connect(hub, SIGNAL(sigChangePenMarker(QVariant)), dialRoot, SLOT(changePenMarker(QVariant)));
    QObject::connect(hub, SIGNAL(sigChangeState(QVariant)), dialRoot, SLOT(slotChangeState(QVariant)));
    QObject::connect(pBoard, SIGNAL(sigReqDialCmd(QVariant)), dialRoot, SLOT(slotChangeState(QVariant)));
    QObject::connect(hub, SIGNAL(sigObjectSelect(QVariant)), dialRoot, SLOT(slotObjectSelect(QVariant)));
    QObject::connect(pBoard, SIGNAL(sigDrawingFocusIn()), dialRoot, SLOT(slotFocusInDraw()));
    QObject::connect(pBoard, SIGNAL(sigDrawingFocusIn()), hub, SLOT(slotChangeSmallMask()));
    QObject::connect(dialRoot, SIGNAL(sigStateChange()), hub, SLOT(slotChangeNomalMask()));
    QObject::connect(hub, SIGNAL(sigDialFocusOut()), pBoard, SIGNAL(sigDrawingFocusIn()));
    QObject::connect(rootOf(pBoard), SIGNAL(sigReqSendDrawCmd(QVariant, QVariant)), hub,
                     SLOT(slotReqSendCmd(QVariant, QVariant)));
}

void ClSatelliteWindows::makeSideMenu()
{
    QQuickView* pSide = make(AbsDialParts::eWIN_SIDE_MENU, "qrc:qml/SideMenu.qml");
    QObject* hub = m_pDial;
    QObject* sideRoot = rootOf(pSide);
    QObject* drawRoot = rootOf(board());
    QObject::connect(sideRoot, SIGNAL(sigReqSendCmd(QVariant)), drawRoot, SLOT(slotReqSideCmd(QVariant)));
    QObject::connect(sideRoot, SIGNAL(sigReqSendBackCmd(QVariant, QVariant)), drawRoot,
                     SLOT(slotReqSideBackCmd(QVariant, QVariant)));
    QObject::connect(sideRoot, SIGNAL(sigReqSendBackCmd(QVariant, QVariant)), hub,
                     SLOT(slotReqSideBackCmd(QVariant, QVariant)));
    QObject::connect(sideRoot, SIGNAL(sigReqSendCmd(QVariant)), hub, SLOT(slotReqSideCmd(QVariant)));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), sideRoot, SLOT(slotScreenInfo(QVariant)));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), pSide, SLOT(slotScreenInfo(QVariant)));
    QObject::connect(board(), SIGNAL(sigDrawingFocusIn()), pSide, SLOT(slotMenuHide()));
    QObject::connect(board(), SIGNAL(sigMenuShowPos(eMENU_POS)), pSide, SLOT(slotMenuShowPos(eMENU_POS)));
    QObject::connect(hub, SIGNAL(sigSetVisibleCameraSelect(QVariant)), sideRoot,
                     SLOT(slotSetVisibleCameraSelect(QVariant)));
    QObject::connect(hub, SIGNAL(sigSetVisibleCameraSet(QVariant)), sideRoot, SLOT(slotSetVisibleCameraSet(QVariant)));
    QObject::connect(pSide, SIGNAL(sigPressKeyEscape()), hub, SLOT(slotClose()));
    QObject::connect(sideRoot, SIGNAL(sigExitApp()), hub, SLOT(slotClose()));
    QObject::connect(board(), SIGNAL(sigReqSideRelaseCmd(QVariant)), sideRoot, SLOT(slotReleaseCmd(QVariant)));
    QObject::connect(hub, SIGNAL(sigSendSideMenu(QVariant, QVariant)), sideRoot,
                     SLOT(slotStateCmd(QVariant, QVariant)));
    QObject::connect(drawRoot, SIGNAL(sigReqSendContentsCmd(QVariant)), hub, SLOT(slotRecvContentsCmd(QVariant)));
    QObject::connect(hub, SIGNAL(sigFavoriteChange()), sideRoot, SLOT(slotFavoriteChange()));
    QObject::connect(drawRoot, SIGNAL(sigMultiboard(QVariant)), sideRoot, SLOT(slotRefineChange(QVariant)));
}

void ClSatelliteWindows::makeBottomMenu()
{
    QQuickView* pBottom = make(AbsDialParts::eWIN_BOTTOM_MENU, "qrc:qml/BottomMenu.qml");
    QObject* hub = m_pDial;
    QObject* bottomRoot = rootOf(pBottom);
    QObject::connect(bottomRoot, SIGNAL(sigReqSendCmd(QVariant)), rootOf(board()), SLOT(slotReqBottomCmd(QVariant)));
    QObject::connect(bottomRoot, SIGNAL(sigReqSendCmd(QVariant)), hub, SLOT(slotReqBottomCmd(QVariant)));
    QObject::connect(hub, SIGNAL(sigBottomMenu(QVariant)), bottomRoot, SLOT(slotBtnRelease(QVariant)));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), bottomRoot, SLOT(slotScreenInfo(QVariant)));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), pBottom, SLOT(slotScreenInfo(QVariant)));
    QObject::connect(board(), SIGNAL(sigDrawingFocusIn()), pBottom, SLOT(slotMenuHide()));
    QObject::connect(board(), SIGNAL(sigMenuShowPos(eMENU_POS)), pBottom, SLOT(slotMenuShowPos(eMENU_POS)));
    QObject::connect(hub, SIGNAL(sigSendDialCmd(QVariant, QVariant)), bottomRoot,
                     SLOT(slotReqSendCmd(QVariant, QVariant)));
}

// The panel's buttons to the page and its camera's answers back; the bring-up's signals to the page and the panel.
void ClSatelliteWindows::makeCamControl()
{
    QObject* panelRoot = rootOf(make(AbsDialParts::eWIN_CAM_CONTROL, "qrc:qml/CamControl.qml"));
    QObject* drawRoot = rootOf(board());
    QObject::connect(panelRoot, SIGNAL(sigFreezeClick(QVariant)), drawRoot, SLOT(slotFreezeClick(QVariant)));
    QObject::connect(panelRoot, SIGNAL(sigRotateClick(QVariant)), drawRoot, SLOT(slotRotateClick(QVariant)));
    QObject::connect(panelRoot, SIGNAL(sigZoomClick(QVariant)), drawRoot, SLOT(slotZoomClick(QVariant)));
    QObject::connect(drawRoot, SIGNAL(sigRotateChange()), panelRoot, SLOT(slotRotateChange()));
    QObject::connect(drawRoot, SIGNAL(sigFreezeChange()), panelRoot, SLOT(slotFreezeChange()));
    QObject::connect(m_pDial, SIGNAL(sigScreenInfo(QVariant)), panelRoot, SLOT(slotScreenInfo(QVariant)));

    QObject* control = m_pParts->cameraControl();
    QObject::connect(control, SIGNAL(devChanged(QVariant)), drawRoot, SLOT(slotCamConnect(QVariant)));
    QObject::connect(control, SIGNAL(sigStreamStart(QVariant)), drawRoot, SLOT(slotStreamStart(QVariant)));
    QObject::connect(control, SIGNAL(sigStartLive()), drawRoot, SLOT(slotStartLive()));
    QObject::connect(control, SIGNAL(sigStopLive()), drawRoot, SLOT(slotStopLive()));
    QObject::connect(control, SIGNAL(sigError()), m_pSelector, SIGNAL(sigError()));
    QObject::connect(control, SIGNAL(sigSetResolution(QVariant)), drawRoot, SLOT(slotSetResolution(QVariant)));
    QObject::connect(control, SIGNAL(sigQmlInit()), panelRoot, SLOT(slotInitialize()));
    QObject::connect(panelRoot, SIGNAL(sigRecvZoomChange(QVariant)), control, SLOT(slotRecvZoomChange(QVariant)));
    QObject::connect(panelRoot, SIGNAL(sigRecvIrisChange(QVariant)), control, SLOT(slotRecvIrisChange(QVariant)));
    QObject::connect(panelRoot, SIGNAL(sigRecvAfChange(QVariant)), control, SLOT(slotRecvAfChange(QVariant)));
}

void ClSatelliteWindows::makeCamSetting()
{
    QQuickView* pPanel = make(AbsDialParts::eWIN_CAM_SETTING, "qrc:qml/CamSetting.qml");
    QObject* hub = m_pDial;
    QObject* panelRoot = rootOf(pPanel);
    QObject::connect(rootOf(board()), SIGNAL(sigCamSetting()), hub, SLOT(slotCameraSettingShow()));
    QObject::connect(hub, SIGNAL(sigCamSetting()), panelRoot, SLOT(slotInitialize()));
    QObject::connect(panelRoot, SIGNAL(sigReconnect()), m_pSelector, SIGNAL(sigReconnect()));
    QObject::connect(panelRoot, SIGNAL(sigClose()), pPanel, SLOT(hide()));
    QObject::connect(board(), SIGNAL(sigDrawingFocusIn()), pPanel, SLOT(hide()));
    QObject::connect(hub, SIGNAL(sigScreenInfo(QVariant)), panelRoot, SLOT(slotScreenInfo(QVariant)));
}

void ClSatelliteWindows::makeRecSetting()
{
    QQuickView* pRecSetting = make(AbsDialParts::eWIN_REC_SETTING, "qrc:qml/RecSetting.qml");
    QObject* root = rootOf(pRecSetting);
    QObject::connect(root, SIGNAL(sigReqSendCmd(QVariant)), m_pDial, SLOT(slotReqRecSetCmd(QVariant)));
    QObject::connect(pRecSetting, SIGNAL(sigRecSetting(QVariant, QVariant, QVariant)), root,
                     SLOT(slotRecSetting(QVariant, QVariant, QVariant)));
    QObject::connect(board(), SIGNAL(sigDrawingFocusIn()), pRecSetting, SLOT(close()));
    QObject::connect(root, SIGNAL(sigChangeRecSize(QVariant)), pRecSetting, SLOT(slotRecvRecSize(QVariant)));
    QObject::connect(root, SIGNAL(sigChangeRecInter(QVariant)), pRecSetting, SLOT(slotRecvRecInter(QVariant)));
}

void ClSatelliteWindows::makePcMenu()
{
    const char* source =
        m_strDialSkin == QLatin1String(SettingKeys::kDialSkinLayout) ? "qrc:qml/PcMenuSkin.qml" : "qrc:qml/PcMenu.qml";
    QQuickView* pPcMenu = make(AbsDialParts::eWIN_PC_MENU, source);
    QObject::connect(rootOf(pPcMenu), SIGNAL(sigReqSendCmd(QVariant)), m_pDial, SLOT(slotReqPcCmd(QVariant)));
}
