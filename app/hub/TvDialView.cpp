/*
 * Implements the hub dial window. The constructor ties the parts, the window keeper, the satellite
 * windows and the state components together. initialize then sets the skin, registers the board
 * for input and shortcut events and connects the recorder both ways. Each init* call makes one
 * more window through ClSatelliteWindows, has the keeper place it and announces the screen
 * rectangle. slotScreenInfo rescales and re-places the windows when the screen changes. The view
 * can also be dragged with the mouse, and Escape closes it.
 */
#include "TvDialView.h"

#include "ClEventProc.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ClWindowKeeper.h"
#include "SettingKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

// Members are built in declaration order, so each pointer passed here already names a constructed
// object. This covers parts, keeper, windows and tools, and reordering the fields in the header
// would break it.
TvDialView::TvDialView(std::unique_ptr<AbsDialParts> parts, QWindow* parent)
    : QQuickView(parent)
    , m_pParts(std::move(parts))
    , m_pKeeper(std::make_unique<ClWindowKeeper>(this))
    , m_windows(m_pParts.get(), m_pKeeper.get(), this)
    , m_camera(m_pParts.get(), &m_windows, m_pKeeper.get())
    , m_modes(&m_windows, m_pKeeper.get(), &m_tools, &m_camera)
    , m_statusIcon(&m_windows)
    , m_recording(m_pParts.get())
{
    TvCmd::registerTypes();
    qRegisterMetaType<ClShortcutEvent::eShortcut>("ClShortcutEvent::eShortcut");
    // The lambda runs each time the keeper asks, so it reads the side menu's view at that moment,
    // including before that window has been made.
    m_pKeeper->setSideAtLeft([this] { return m_pParts->sideMenuAtLeft(m_windows.view(AbsDialParts::eWIN_SIDE_MENU)); });
    forwardPartsSignals();
    m_windows.makeBoard();
}

void TvDialView::forwardPartsSignals()
{
    connect(&m_tools, &ClToolState::sigDialCursorState, this, &TvDialView::sigDialCursorState);
    connect(&m_tools, &ClToolState::sigChangePenMarker, this, &TvDialView::sigChangePenMarker);
    connect(&m_tools, &ClToolState::sigChangeState, this, &TvDialView::sigChangeState);
    connect(&m_tools, &ClToolState::sigBottomMenu, this, &TvDialView::sigBottomMenu);
    connect(&m_camera, &ClCameraPanels::sigStartLive, this, &TvDialView::sigStartLive);
    connect(&m_camera, &ClCameraPanels::sigStopLive, this, &TvDialView::sigStopLive);
    connect(&m_camera, &ClCameraPanels::sigSelector, this, &TvDialView::sigSelector);
    connect(&m_camera, &ClCameraPanels::sigSetVisibleCameraSet, this, &TvDialView::sigSetVisibleCameraSet);
    connect(&m_camera, &ClCameraPanels::sigSetVisibleCameraSelect, this, &TvDialView::sigSetVisibleCameraSelect);
    connect(&m_camera, &ClCameraPanels::sigCamSetting, this, &TvDialView::sigCamSetting);
    connect(&m_modes, &ClModeSwitch::sigSendDialCmd, this, &TvDialView::sigSendDialCmd);
    connect(&m_modes, &ClModeSwitch::sigChangeState, this, &TvDialView::sigChangeState);
    connect(&m_modes, &ClModeSwitch::sigSendCmdDraw, this, &TvDialView::sigSendCmdDraw);
    connect(&m_modes, &ClModeSwitch::sigSelector, this, &TvDialView::sigSelector);
    // The camera group's visibility is not forwarded; it is turned into the side menu's camera
    // state instead.
    connect(&m_modes, &ClModeSwitch::sigCameraGroup, this,
            [this](bool bShown) { tellSide(bShown ? eSIDE_CAMERA : eSIDE_NO_CAMERA); });
    connect(&m_statusIcon, &ClStatusIcon::sigStatusIcon, this, &TvDialView::sigStatusIcon);
    connect(&m_recording, &ClRecordingControl::sigStarted, this, &TvDialView::onRecordingStarted);
    connect(&m_recording, &ClRecordingControl::sigStopped, this, &TvDialView::onRecordingStopped);
}

// The recording component before the windows: it may still tell the hub its end. The windows before the hub's
// parts their signals reach.
TvDialView::~TvDialView()
{
    delete m_pRecorder;
    m_windows.destroyAll();
}

bool TvDialView::initialize()
{
    // The skin comes from the saved settings, and maskPicture later picks its pictures by it.
    m_windows.setDialSkin(readSetting(SettingKeys::kDialSkin).toString());
    ClEventProc::getInstance()->addObject(m_windows.board(), eTAVO_EVENT_INPUT);
    ClEventProc::getInstance()->addObject(m_windows.board(), eTAVO_EVENT_SHORTCUT);

    m_pRecorder = m_pParts->createRecorder();
    // These are string-based connections, so a TV_CMD signature mismatch shows only at run time,
    // as a warning. The recorder's commands reach both the recording control and the hub.
    connect(&m_recording, SIGNAL(sigSendCmd(TV_CMD)), m_pRecorder, SLOT(slotRecvCmd(TV_CMD)));
    connect(m_pRecorder, SIGNAL(sigSendCmd(TV_CMD)), &m_recording, SLOT(slotRecvCmd(TV_CMD)));
    connect(m_pRecorder, SIGNAL(sigSendCmd(TV_CMD)), this, SLOT(slotRecvCmd(TV_CMD)));

    m_windows.wireDial();
    // Only the whiteboard bar is shown here; the side and bottom menus wait for ShowMenu and
    // ShowBottm.
    m_pKeeper->show(window(AbsDialParts::eWIN_WB_BAR));
    // Always reports success.
    return true;
}

// Each window told the screen once it is made, and placed by the keeper.
void TvDialView::initSideView()
{
    m_windows.makeSideMenu();
    emit sigScreenInfo(m_clScreenRect);
    // Placing must follow making the window: placeSideMenu returns at once while no side menu
    // exists.
    m_pKeeper->placeSideMenu();
}

void TvDialView::initBtmView()
{
    m_windows.makeBottomMenu();
    emit sigScreenInfo(m_clScreenRect);
    m_pKeeper->placeBottomMenu();
}

void TvDialView::initCameraCtrl()
{
    m_windows.makeCamControl();
    m_pKeeper->placeCamControl();
    emit sigScreenInfo(m_clScreenRect);
}

void TvDialView::initCameraSet()
{
    m_windows.makeCamSetting();
    // placeCamSetting puts the panel beside the side menu and above the bottom row, so it depends
    // on those windows being made and placed already. Without a side menu the panel goes to the
    // screen's corner.
    m_pKeeper->placeCamSetting();
    emit sigScreenInfo(m_clScreenRect);
}

void TvDialView::initRecSetting()
{
    m_windows.makeRecSetting();
}

void TvDialView::initPcView()
{
    m_windows.makePcMenu();
}

void TvDialView::ShowMenu()
{
    m_pKeeper->show(window(AbsDialParts::eWIN_SIDE_MENU));
    m_pKeeper->menusShown();
}

void TvDialView::ShowDrawing()
{
    m_pKeeper->showBoard();
}

void TvDialView::ShowBottm()
{
    m_pKeeper->show(window(AbsDialParts::eWIN_BOTTOM_MENU));
}

void TvDialView::slotScreenInfo(QVariant rect)
{
    const QRect r = rect.toRect();
    // The keeper's screen is set first because placeOnScreen reads its scales. For example, a
    // 3840x2160 rectangle gives 2.0 in both x and y.
    m_pKeeper->setScreen(r);
    m_pKeeper->placeOnScreen();
    // Emitted after placing, so it carries the board's new position.
    emit sigContentsPositon(m_windows.board()->x(), m_windows.board()->y());
    emit sigScreenInfo(r);
    // Stored last, so a slot run directly by these signals still sees the previous rectangle
    // through screenRect(), scaleX() and scaleY().
    m_clScreenRect = r;
}

QString TvDialView::maskPicture(const QString& strSkin, bool bSmall)
{
    // Four pictures: one set for the layout skin and one for any other skin, each in a small and a
    // normal form.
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
    applyMask(maskPicture(m_windows.dialSkin(), false));
}

// Hidden and shown again (the keeper folds it), then the small mask.
void TvDialView::slotChangeSmallMask()
{
    m_pKeeper->refold();
    applyMask(maskPicture(m_windows.dialSkin(), true));
}

void TvDialView::keyPressEvent(QKeyEvent* event)
{
    // Only a first Escape press closes the view. The base handler is never called, so no key
    // reaches the QML items through this view.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        slotClose();
}

void TvDialView::mousePressEvent(QMouseEvent* event)
{
    // The press point, in window coordinates, anchors a drag.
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
    // A null point ends the drag, so later moves without a press leave the window where it is.
    m_clPressPos = QPoint();
    QQuickView::mouseReleaseEvent(event);
}
