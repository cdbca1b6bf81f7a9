/*
 * Makes the hub's other windows and connects them. Each window comes from the parts for its kind,
 * loads its QML source through qmlUrl, is handed to the window keeper and is stored in m_views,
 * where view and board read it. The link helper connects by signature text, which is checked only
 * when the connection is made; typed connections are used where both classes are known. makeBoard
 * comes first, since every other make and wireDial reads board() and its QML root. destroyAll
 * deletes the board after the others.
 */
#include "ClSatelliteWindows.h"

#include "ClCamDevice.h"
#include "ClCamSetting.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "ClVisualPresenter.h"
#include "ClWindowKeeper.h"
#include "SettingKeys.h"
#include "TvDialView.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>

#include <initializer_list>

namespace {

// Null when the view is not made yet.
QObject* rootOf(QQuickView* pView)
{
    return pView ? pView->rootObject() : nullptr;
}

// One connection by signature text, from a signal of one end to a slot or signal of the other: the ends are QML
// roots and windows whose classes the hub does not know.
struct stLink
{
    const char* signal;
    const char* slot;
};

// Connections are made in table order, and Qt calls the receivers of one signal in the order they
// were connected. A signature that matches no declared member is only reported as a warning at run
// time, and the result of connect is not checked.
void link(QObject* from, QObject* to, std::initializer_list<stLink> links)
{
    for (const stLink& l : links)
        QObject::connect(from, l.signal, to, l.slot);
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
    // destroyAll may already have run; by then the QPointers and m_pCapture are null, so nothing
    // is deleted twice.
    destroyAll();
}

// Kinds never made hold null QPointers, which delete ignores, and each deleted view clears its own
// QPointer.
void ClSatelliteWindows::destroyAll()
{
    // The board last: the others connect to it.
    for (eWindow eKind : {AbsDialParts::eWIN_PC_MENU, AbsDialParts::eWIN_REC_SETTING, AbsDialParts::eWIN_CAM_SETTING,
                          AbsDialParts::eWIN_CAM_CONTROL, AbsDialParts::eWIN_BOTTOM_MENU, AbsDialParts::eWIN_SIDE_MENU,
                          AbsDialParts::eWIN_STATUS_ICON, AbsDialParts::eWIN_WB_BAR, AbsDialParts::eWIN_BOTTOM_CENTER})
        delete m_views[eKind];
    delete m_pCapture;
    // Nulled so that a second call does not delete it again.
    m_pCapture = nullptr;
    m_pSelector = nullptr; // the board's child
    delete board();
}

QUrl ClSatelliteWindows::qmlUrl(const QString& strSource)
{
    // "qrc:qml/main.qml" has the path "qml/main.qml", which becomes "/qml/main.qml" and gives
    // "qrc:/qml/main.qml"; a path that already starts with a slash is left as it is.
    QUrl url(strSource);
    if (!url.path().startsWith(QLatin1Char('/')))
        url.setPath(QLatin1Char('/') + url.path());
    return url;
}

QQuickView* ClSatelliteWindows::make(eWindow eKind, const char* source)
{
    QQuickView* pView = m_pParts->createWindow(eKind);
    // Callers take the root object right after make returns, so the source is set here before
    // anything else.
    pView->setSource(qmlUrl(QString::fromLatin1(source)));
    m_pKeeper->adopt(eKind, pView);
    m_views[eKind] = pView;
    return pView;
}

void ClSatelliteWindows::makeBoard()
{
    // Not made through make: the context properties must be set before setSource, because QML
    // reads them while the source loads.
    QQuickView* pBoard = m_pParts->createWindow(AbsDialParts::eWIN_DRAWING);
    m_views[AbsDialParts::eWIN_DRAWING] = pBoard;
    m_pCapture = m_pParts->createScreenCapture(pBoard);
    m_pSelector = new ClSelector(pBoard);
    pBoard->rootContext()->setContextProperty(QStringLiteral("screenObject"), m_pCapture);
    pBoard->rootContext()->setContextProperty(QStringLiteral("selectorWidget"), m_pSelector);
    pBoard->setSource(qmlUrl(QStringLiteral("qrc:qml/main.qml")));
    m_pKeeper->adopt(AbsDialParts::eWIN_DRAWING, pBoard);
    // The selector's list widget is adopted too. The showing callback shows it through the keeper
    // and holds the keeper pointer, not this.
    m_pKeeper->adoptList(m_pSelector->widget());
    m_pSelector->widget()->setShowing([keeper = m_pKeeper](QWidget* pList) { keeper->show(pList); });

    // The bars and the icon are made before wireBoard, because its wireBars takes their roots.
    make(AbsDialParts::eWIN_BOTTOM_CENTER, "qrc:qml/BottomCenter.qml");
    make(AbsDialParts::eWIN_WB_BAR, "qrc:qml/BottomWB.qml");
    m_pKeeper->placeWbBar(false);
    make(AbsDialParts::eWIN_STATUS_ICON, "qrc:qml/StatusIcon.qml");
    wireBoard();
    // wireCapture needs m_pCapture and wireCameraChange needs m_pSelector, both set above.
    wireCapture();
    wireCameraChange();
}

// The board's QML root and the hub.
void ClSatelliteWindows::wireBoard()
{
    QObject* hub = m_pDial;
    // The root receives the hub's drawing commands, pictures and screen data, and answers with the
    // content view and the capture scroll.
    QObject* drawRoot = rootOf(board());
    // clang-format off
    link(hub, drawRoot, {
        {SIGNAL(sigSendCmdDraw(QVariant, QVariant)),     SLOT(slotReqSendCmd(QVariant, QVariant))},
        {SIGNAL(sigChangeMultiboardNum(QVariant)),       SLOT(slotChangeMultiboard(QVariant))},
        {SIGNAL(sigScreenInfo(QVariant)),                SLOT(slotScreenInfo(QVariant))},
        {SIGNAL(sigInsertImage(QVariant)),               SLOT(slotInsertImage(QVariant))},
        {SIGNAL(sigContentsPositon(QVariant, QVariant)), SLOT(slotContentsPos(QVariant, QVariant))},
        {SIGNAL(sigMouseLeft(QVariant, QVariant)),       SLOT(slotMouseEraser(QVariant, QVariant))},
        {SIGNAL(sigScrollPcdraw(QVariant)),              SLOT(slotScrollPcdraw(QVariant))},
    });
    link(drawRoot, hub, {
        {SIGNAL(sigContentsView(QVariant)),  SLOT(slotContentsView(QVariant))},
        {SIGNAL(sigScrollPcViewCapture()),   SLOT(slotScrollPcViewCapture())},
    });
    // clang-format on
    // The bar hears the board's focus before the hub does.
    wireBars();
    wireBoardWindow();
}

// The board's window and the hub.
void ClSatelliteWindows::wireBoardWindow()
{
    QObject* hub = m_pDial;
    // The window object itself, not its root: it has its own slots and signals beside the QML
    // ones.
    QObject* pBoard = board();
    // clang-format off
    link(hub, pBoard, {
        {SIGNAL(sigScreenInfo(QVariant)),      SLOT(slotScreenInfo(QVariant))},
        {SIGNAL(sigSideSendDrawCmd(QString)),  SLOT(slotRecvSideCmd(QString))},
        {SIGNAL(sigDialCursorState(QString)),  SLOT(slotRecvDialCmd(QString))},
    });
    // Signatures with enum types must be spelled as the signal and slot were declared, eMENU_POS
    // and ClShortcutEvent::eShortcut included, or the connection fails at run time.
    link(pBoard, hub, {
        {SIGNAL(sigMenuShowPos(eMENU_POS)),                     SLOT(slotMenuShowPos(eMENU_POS))},
        {SIGNAL(sigDrawingFocusIn()),                           SLOT(slotMultiStoreMask())},
        {SIGNAL(sigPressKeyEscape()),                           SLOT(slotClose())},
        {SIGNAL(sigEventShutcut(ClShortcutEvent::eShortcut)),   SLOT(slotEventShutcut(ClShortcutEvent::eShortcut))},
        {SIGNAL(sigSelectHand(QVariant)),                       SLOT(slotSelectHand(QVariant))},
        {SIGNAL(sigTvEventMouseRightPress()),                   SLOT(slotTvEventMouseRightPress())},
        {SIGNAL(sigTvEventMouseRightRelase()),                  SLOT(slotTvEventMouseRightRelease())},
    });
    // clang-format on
}

// The whiteboard bar, the status icon and the bottom-centre window.
void ClSatelliteWindows::wireBars()
{
    QObject* hub = m_pDial;
    // The bar's root exists because makeBoard makes the bar before it wires anything.
    QObject* wbRoot = rootOf(view(AbsDialParts::eWIN_WB_BAR));
    QQuickView* pBottomCenter = view(AbsDialParts::eWIN_BOTTOM_CENTER);
    // clang-format off
    link(wbRoot, hub, {{SIGNAL(sigReqSendCmd(QVariant)), SLOT(slotRecvWbCmd(QVariant))}});
    link(hub, wbRoot, {
        {SIGNAL(sigSendWbCmd(QVariant, QVariant)), SLOT(slotRecvWBImg(QVariant, QVariant))},
        {SIGNAL(sigMultiStored()),                 SLOT(slotMultiStored())},
    });
    // Board focus reaches the bar's slotMultiStored directly; the hub's sigMultiStored reaches the
    // same slot.
    link(board(), wbRoot, {{SIGNAL(sigDrawingFocusIn()), SLOT(slotMultiStored())}});
    link(hub, rootOf(view(AbsDialParts::eWIN_STATUS_ICON)), {{SIGNAL(sigStatusIcon(QVariant)), SLOT(slotViewIcon(QVariant))}});
    link(pBottomCenter, hub, {{SIGNAL(sigPptSlideShow(bool)), SLOT(slotBtmCenterShow(bool))}});
    // The bottom-centre root's requests go to its own window's slot, not to the hub.
    link(rootOf(pBottomCenter), pBottomCenter, {{SIGNAL(sigReqSendCmd(QVariant)), SLOT(slotReqSendCmd(QVariant))}});
    // clang-format on
}

// The screen capture: its pictures into the page, its answers and messages to the hub.
void ClSatelliteWindows::wireCapture()
{
    QObject* hub = m_pDial;
    // clang-format off
    link(hub, m_pCapture, {{SIGNAL(sigScreenInfo(QVariant)), SLOT(slotScreen(QVariant))}});
    // A captured picture goes to the board root's slotInsertImage, the same slot that the hub's
    // sigInsertImage reaches.
    link(m_pCapture, rootOf(board()), {{SIGNAL(sigCaptureInsert(QVariant)), SLOT(slotInsertImage(QVariant))}});
    link(m_pCapture, hub, {
        {SIGNAL(sigSendCmd(TV_CMD)),                SLOT(slotRecvCmd(TV_CMD))},
        {SIGNAL(sigScreenMessage(QVariant)),        SLOT(slotScreenMessage(QVariant))},
    });
    // The board sends the capture area together with a window id.
    link(board(), m_pCapture, {{SIGNAL(sigSendCaptureAreaRect(QRect, WId)), SLOT(slotCaptreArea(QRect, WId))}});
    // clang-format on
}

void ClSatelliteWindows::wireCameraChange()
{
    ClVisualPresenter* presenter = ClVisualPresenter::getInstance();
    // A static cast: the dial view is taken to be a TvDialView, whose typed members these
    // connections check at compile time.
    auto* hub = static_cast<TvDialView*>(m_pDial);
    QObject::connect(presenter, &ClVisualPresenter::devChanged, m_pSelector, &ClSelector::devChanged);
    QObject::connect(presenter, &ClVisualPresenter::devChanged, ClCamSetting::getInstance(),
                     &ClCamSetting::visualPresenterChanged);
    QObject::connect(presenter, &ClVisualPresenter::devChanged, hub, &TvDialView::slotCameraControlShow);
    // A disconnect hides the camera control, and a device change shows it.
    QObject::connect(presenter, &ClVisualPresenter::disconnected, hub, &TvDialView::slotCameraControlHide);
    // Signal to signal: the hub's live and selector signals are re-emitted as the selector's own.
    QObject::connect(hub, &TvDialView::sigStartLive, m_pSelector, &ClSelector::sigStartLive);
    QObject::connect(hub, &TvDialView::sigStopLive, m_pSelector, &ClSelector::sigStopLive);
    QObject::connect(hub, &TvDialView::sigSelector, m_pSelector, &ClSelector::sigSelector);
}

// The dial's QML root, the board and the hub.
void ClSatelliteWindows::wireDial()
{
    QObject* hub = m_pDial;
    // The dial is not made here but comes in as pDial; wireDial needs board() to be made already.
    QObject* dialRoot = m_pDial->rootObject();
    QQuickView* pBoard = board();
    // clang-format off
    link(dialRoot, hub, {
        {SIGNAL(sigReqSendCmd(QVariant, QVariant)), SLOT(slotReqDialCmd(QVariant, QVariant))},
        {SIGNAL(sigStateChange()),                  SLOT(slotChangeNomalMask())},
    });
    link(hub, dialRoot, {
        {SIGNAL(sigRecStateChange()),               SLOT(slotRecStateChange())},
        {SIGNAL(sigChangePenMarker(QVariant)),      SLOT(changePenMarker(QVariant))},
        {SIGNAL(sigChangeState(QVariant)),          SLOT(slotChangeState(QVariant))},
        {SIGNAL(sigObjectSelect(QVariant)),         SLOT(slotObjectSelect(QVariant))},
    });
    // The board's dial request reaches the dial root's slotChangeState, the same slot that the
    // hub's sigChangeState reaches.
    link(pBoard, dialRoot, {
        {SIGNAL(sigReqDialCmd(QVariant)),           SLOT(slotChangeState(QVariant))},
        {SIGNAL(sigDrawingFocusIn()),               SLOT(slotFocusInDraw())},
    });
    link(pBoard, hub, {{SIGNAL(sigDrawingFocusIn()), SLOT(slotChangeSmallMask())}});
    // Signal to signal: when the dial loses focus, the board's sigDrawingFocusIn is emitted. Every
    // receiver connected to it at that moment reacts as it does to board focus, including menus
    // and panels made after this call.
    link(hub, pBoard, {{SIGNAL(sigDialFocusOut()), SIGNAL(sigDrawingFocusIn())}});
    link(rootOf(pBoard), hub, {{SIGNAL(sigReqSendDrawCmd(QVariant, QVariant)), SLOT(slotReqSendCmd(QVariant, QVariant))}});
    // clang-format on
}

void ClSatelliteWindows::makeSideMenu()
{
    QQuickView* pSide = make(AbsDialParts::eWIN_SIDE_MENU, "qrc:qml/SideMenu.qml");
    QObject* hub = m_pDial;
    QObject* sideRoot = rootOf(pSide);
    // clang-format off
    link(sideRoot, rootOf(board()), {
        {SIGNAL(sigReqSendCmd(QVariant)),               SLOT(slotReqSideCmd(QVariant))},
        {SIGNAL(sigReqSendBackCmd(QVariant, QVariant)), SLOT(slotReqSideBackCmd(QVariant, QVariant))},
    });
    // Linked after the board root, so the board root handles each side request before the hub
    // does.
    link(sideRoot, hub, {
        {SIGNAL(sigReqSendBackCmd(QVariant, QVariant)), SLOT(slotReqSideBackCmd(QVariant, QVariant))},
        {SIGNAL(sigReqSendCmd(QVariant)),               SLOT(slotReqSideCmd(QVariant))},
        {SIGNAL(sigExitApp()),                          SLOT(slotClose())},
    });
    link(hub, sideRoot, {
        {SIGNAL(sigScreenInfo(QVariant)),               SLOT(slotScreenInfo(QVariant))},
        {SIGNAL(sigSetVisibleCameraSelect(QVariant)),   SLOT(slotSetVisibleCameraSelect(QVariant))},
        {SIGNAL(sigSetVisibleCameraSet(QVariant)),      SLOT(slotSetVisibleCameraSet(QVariant))},
        {SIGNAL(sigSendSideMenu(QVariant, QVariant)),   SLOT(slotStateCmd(QVariant, QVariant))},
        {SIGNAL(sigFavoriteChange()),                   SLOT(slotFavoriteChange())},
    });
    // clang-format on
    wireSideWindow(pSide);
}

// The side menu's window, the board and the hub.
void ClSatelliteWindows::wireSideWindow(QQuickView* pSide)
{
    QObject* hub = m_pDial;
    QObject* sideRoot = rootOf(pSide);
    QObject* drawRoot = rootOf(board());
    // clang-format off
    link(hub, pSide, {{SIGNAL(sigScreenInfo(QVariant)), SLOT(slotScreenInfo(QVariant))}});
    link(pSide, hub, {{SIGNAL(sigPressKeyEscape()), SLOT(slotClose())}});
    // Focus on the board hides the side menu, and the board's menu position moves it.
    link(board(), pSide, {
        {SIGNAL(sigDrawingFocusIn()),           SLOT(slotMenuHide())},
        {SIGNAL(sigMenuShowPos(eMENU_POS)),     SLOT(slotMenuShowPos(eMENU_POS))},
    });
    link(board(), sideRoot, {{SIGNAL(sigReqSideRelaseCmd(QVariant)), SLOT(slotReleaseCmd(QVariant))}});
    link(drawRoot, hub, {{SIGNAL(sigReqSendContentsCmd(QVariant)), SLOT(slotRecvContentsCmd(QVariant))}});
    link(drawRoot, sideRoot, {{SIGNAL(sigMultiboard(QVariant)), SLOT(slotRefineChange(QVariant))}});
    // clang-format on
}

void ClSatelliteWindows::makeBottomMenu()
{
    QQuickView* pBottom = make(AbsDialParts::eWIN_BOTTOM_MENU, "qrc:qml/BottomMenu.qml");
    QObject* hub = m_pDial;
    QObject* bottomRoot = rootOf(pBottom);
    // clang-format off
    link(bottomRoot, rootOf(board()), {{SIGNAL(sigReqSendCmd(QVariant)), SLOT(slotReqBottomCmd(QVariant))}});
    // As with the side menu, the board root gets each bottom request first and the hub second.
    link(bottomRoot, hub, {{SIGNAL(sigReqSendCmd(QVariant)), SLOT(slotReqBottomCmd(QVariant))}});
    link(hub, bottomRoot, {
        {SIGNAL(sigBottomMenu(QVariant)),             SLOT(slotBtnRelease(QVariant))},
        {SIGNAL(sigScreenInfo(QVariant)),             SLOT(slotScreenInfo(QVariant))},
        {SIGNAL(sigSendDialCmd(QVariant, QVariant)),  SLOT(slotReqSendCmd(QVariant, QVariant))},
    });
    // The hub's screen data reaches both the root and the window.
    link(hub, pBottom, {{SIGNAL(sigScreenInfo(QVariant)), SLOT(slotScreenInfo(QVariant))}});
    link(board(), pBottom, {
        {SIGNAL(sigDrawingFocusIn()),         SLOT(slotMenuHide())},
        {SIGNAL(sigMenuShowPos(eMENU_POS)),   SLOT(slotMenuShowPos(eMENU_POS))},
    });
    // clang-format on
}

// The panel's buttons to the page and its camera's answers back.
void ClSatelliteWindows::makeCamControl()
{
    QObject* panelRoot = rootOf(make(AbsDialParts::eWIN_CAM_CONTROL, "qrc:qml/CamControl.qml"));
    QObject* drawRoot = rootOf(board());
    // clang-format off
    link(panelRoot, drawRoot, {
        {SIGNAL(sigFreezeClick(QVariant)),  SLOT(slotFreezeClick(QVariant))},
        {SIGNAL(sigRotateClick(QVariant)),  SLOT(slotRotateClick(QVariant))},
        {SIGNAL(sigZoomClick(QVariant)),    SLOT(slotZoomClick(QVariant))},
    });
    // The board root reports rotate and freeze changes back to the panel.
    link(drawRoot, panelRoot, {
        {SIGNAL(sigRotateChange()),         SLOT(slotRotateChange())},
        {SIGNAL(sigFreezeChange()),         SLOT(slotFreezeChange())},
    });
    link(m_pDial, panelRoot, {{SIGNAL(sigScreenInfo(QVariant)), SLOT(slotScreenInfo(QVariant))}});
    // clang-format on
    wireCameraBringUp(panelRoot);
}

// The bring-up's signals to the page, the selector and the control panel; the panel's knobs to the camera.
void ClSatelliteWindows::wireCameraBringUp(QObject* panelRoot)
{
    // The parts' camera control object, whose bring-up signals drive the page's live stream and
    // resolution.
    QObject* control = m_pParts->cameraControl();
    // clang-format off
    link(control, rootOf(board()), {
        {SIGNAL(devChanged(QVariant)),        SLOT(slotCamConnect(QVariant))},
        {SIGNAL(sigStreamStart(QVariant)),    SLOT(slotStreamStart(QVariant))},
        {SIGNAL(sigStartLive()),              SLOT(slotStartLive())},
        {SIGNAL(sigStopLive()),               SLOT(slotStopLive())},
        {SIGNAL(sigSetResolution(QVariant)),  SLOT(slotSetResolution(QVariant))},
    });
    // Signal to signal: a control error is re-emitted as the selector's sigError.
    link(control, m_pSelector, {{SIGNAL(sigError()), SIGNAL(sigError())}});
    // The panel initializes itself when the control reports that QML is ready.
    link(control, panelRoot, {{SIGNAL(sigQmlInit()), SLOT(slotInitialize())}});
    link(panelRoot, control, {
        {SIGNAL(sigRecvZoomChange(QVariant)), SLOT(slotRecvZoomChange(QVariant))},
        {SIGNAL(sigRecvIrisChange(QVariant)), SLOT(slotRecvIrisChange(QVariant))},
        {SIGNAL(sigRecvAfChange(QVariant)),   SLOT(slotRecvAfChange(QVariant))},
    });
    // clang-format on
}

void ClSatelliteWindows::makeCamSetting()
{
    QQuickView* pPanel = make(AbsDialParts::eWIN_CAM_SETTING, "qrc:qml/CamSetting.qml");
    QObject* hub = m_pDial;
    QObject* panelRoot = rootOf(pPanel);
    // clang-format off
    link(rootOf(board()), hub, {{SIGNAL(sigCamSetting()), SLOT(slotCameraSettingShow())}});
    link(hub, panelRoot, {
        {SIGNAL(sigCamSetting()),           SLOT(slotInitialize())},
        {SIGNAL(sigScreenInfo(QVariant)),   SLOT(slotScreenInfo(QVariant))},
    });
    // The panel's reconnect is re-emitted as the selector's signal.
    link(panelRoot, m_pSelector, {{SIGNAL(sigReconnect()), SIGNAL(sigReconnect())}});
    link(panelRoot, pPanel, {{SIGNAL(sigClose()), SLOT(hide())}});
    // Closing from the panel and focus on the board both hide the window, which keeps it for the
    // next showing.
    link(board(), pPanel, {{SIGNAL(sigDrawingFocusIn()), SLOT(hide())}});
    // clang-format on
}

void ClSatelliteWindows::makeRecSetting()
{
    QQuickView* pRecSetting = make(AbsDialParts::eWIN_REC_SETTING, "qrc:qml/RecSetting.qml");
    QObject* root = rootOf(pRecSetting);
    // clang-format off
    link(root, m_pDial, {{SIGNAL(sigReqSendCmd(QVariant)), SLOT(slotReqRecSetCmd(QVariant))}});
    // The window's own settings signal is passed to its root, which reports size and interval
    // changes back to the window below.
    link(pRecSetting, root, {
        {SIGNAL(sigRecSetting(QVariant, QVariant, QVariant)), SLOT(slotRecSetting(QVariant, QVariant, QVariant))},
    });
    // Focus on the board closes the recording settings window.
    link(board(), pRecSetting, {{SIGNAL(sigDrawingFocusIn()), SLOT(close())}});
    link(root, pRecSetting, {
        {SIGNAL(sigChangeRecSize(QVariant)),   SLOT(slotRecvRecSize(QVariant))},
        {SIGNAL(sigChangeRecInter(QVariant)),  SLOT(slotRecvRecInter(QVariant))},
    });
    // clang-format on
}

void ClSatelliteWindows::makePcMenu()
{
    // The skin is read once here, so setDialSkin must come before makePcMenu to take effect; a
    // later skin change leaves the menu's source unchanged.
    const char* source =
        m_strDialSkin == QLatin1String(SettingKeys::kDialSkinLayout) ? "qrc:qml/PcMenuSkin.qml" : "qrc:qml/PcMenu.qml";
    QQuickView* pPcMenu = make(AbsDialParts::eWIN_PC_MENU, source);
    link(rootOf(pPcMenu), m_pDial, {{SIGNAL(sigReqSendCmd(QVariant)), SLOT(slotReqPcCmd(QVariant))}});
}
