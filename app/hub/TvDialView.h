#ifndef TVDIALVIEW_H
#define TVDIALVIEW_H

#include "AbsDialParts.h"
#include "ClRecordingControl.h"
#include "ClSaveWarning.h"
#include "ClShortcutEvent.h"
#include "DialWords.h"
#include "TvCmd.h"
#include "TvMenuPos.h"

#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QQuickView>
#include <QRect>
#include <QVariant>

#include <initializer_list>
#include <memory>

class ClSelector;
class ClSpread;
class ClWindowKeeper;

class QTimer;

// The dial window and hub of the viewer's windows: it makes every other window, wires their QML roots, the camera
// objects and the recording component together, and routes the words the menus send. Where the windows are, which
// lies above which and which has the focus is its window keeper's. GUI thread only.
class TvDialView : public QQuickView
{
    Q_OBJECT

public:
    // What the hub last took the teacher to be doing (the right button's temporary eraser reads it).
    enum eState {
        eSTATE_PEN = 0,
        eSTATE_MARKER = 1,
        eSTATE_WB = 2,
        eSTATE_PCDRAW = 3,
        eSTATE_IMAGE = 4,
        eSTATE_PC = 5,
        eSTATE_CAMERA = 6,
        eSTATE_ERASER = 7,
        eSTATE_HAND = 8,
        eSTATE_REC = 9,
    };
    // The bottom menu's tool, one at a time.
    enum eBottomTool {
        eTOOL_NONE = 0,
        eTOOL_MASK = 1,
        eTOOL_HIGHLIGHT = 2,
        eTOOL_SCROLL = 3,
    };

    static constexpr int kRecIconMs = 1500;
    static constexpr int kEraserAllMs = 500;
    static constexpr int kCaptureIconMs = 1000;
    static constexpr int kStopWaitMs = 5000;

    // Takes over the parts; builds the drawing, bottom-centre, whiteboard-bar and status-icon windows.
    explicit TvDialView(std::unique_ptr<AbsDialParts> parts, QWindow* parent = nullptr);
    ~TvDialView() override;

    bool initialize();
    void initSideView();
    void initBtmView();
    void initCameraSet();
    void initCameraCtrl();
    void initRecSetting();
    void initPcView();
    void ShowMenu();
    void ShowDrawing();
    void ShowBottm();
    void setDefaultMode();

    // The dial's whole-dial mask from its picture, scaled to the screen (also before the first screen arrives).
    void applyMask(const QString& strPicture);
    static QString maskPicture(const QString& strSkin, bool bSmall);
    // A QML source named "qrc:qml/X.qml" as the absolute resource URL "qrc:/qml/X.qml": units resolve the
    // folders they import (and the types beside them) from it.
    static QUrl qmlUrl(const QString& strSource);

    // Ends the program without asking: once the recording is finished (kStopWaitMs at most), the camera is torn
    // down and the loop ended.
    void quitNow();

    // State, for the program and its tests.
    int hubState() const { return m_state; }
    int bottomTool() const { return m_bottomTool; }
    QString toolWord() const { return m_strTool; }
    bool isRecording() const { return m_recording.isRecording(); }
    // True while a recording waits for the screen (the desktop may be asking the user).
    bool isRecordingStarting() const { return m_recording.isStarting(); }
    ClRecordingControl* recording() { return &m_recording; }
    QMessageBox* screenMessage() const { return m_screenBox; }
    bool isCameraUp() const { return m_bCameraUp; }
    int multiboardNumber() const { return m_nMultiboard; }
    QString dialSkin() const { return m_strDialSkin; }
    QRect screenRect() const { return m_clScreenRect; }
    double scaleX() const { return m_clScreenRect.width() / 1920.0; }
    double scaleY() const { return m_clScreenRect.height() / 1080.0; }
    QQuickView* window(AbsDialParts::eWindow eKind) const;
    // Where the windows are, which is above which and which has the focus.
    ClWindowKeeper* keeper() const { return m_pKeeper.get(); }
    QObject* recorder() const { return m_pRecorder; }
    QObject* screenCapture() const { return m_pCapture; }
    ClSelector* selector() const { return m_pSelector; }
    ClSpread* informationBox() const { return m_pInfo.get(); }
    QMessageBox* exitQuestion() const { return m_pExitBox; }
    AbsDialParts* parts() const { return m_pParts.get(); }
    const ClSaveWarning& saveWarning() const { return m_saveWarning; }

signals:
    void sigScreenInfo(QVariant);
    void sigRecStateChange();
    void sigSetVisibleCameraSelect(QVariant);
    void sigSetVisibleCameraSet(QVariant);
    void sigChangePenMarker(QVariant);
    void sigChangeState(QVariant);
    void sigSendCmdDraw(QVariant, QVariant);
    void sigSideSendDrawCmd(QString);
    void sigFavoriteChange();
    void sigSendWbCmd(QVariant, QVariant);
    void sigChangeMultiboardNum(QVariant);
    void sigMultiStored();
    void sigSelector();
    void sigContentsPositon(QVariant, QVariant);
    void sigInsertImage(QVariant);
    void sigStatusIcon(QVariant);
    void sigMouseLeft(QVariant, QVariant);
    void sigBottomMenu(QVariant);
    void sigSendSideMenu(QVariant, QVariant);
    void sigStartLive();
    void sigStopLive();
    void sigDialCursorState(QString);
    void sigObjectSelect(QVariant);
    void sigScrollPcdraw(QVariant);
    void sigSendDialCmd(QVariant, QVariant);
    void sigCamSetting();
    void sigDialFocusOut();

public slots:
    void slotScreenInfo(QVariant rect);
    // A word of the dial: to each that takes it (its own MenuSub item, the drawing page, the hub).
    void slotReqDialCmd(QVariant cmd, QVariant param);
    // A dial word for the hub alone.
    void slotReqSendCmd(QVariant cmd, QVariant param);
    void slotRecvCmd(TV_CMD cmd);
    void slotReqSideCmd(QVariant cmd);
    void slotReqRecSetCmd(QVariant cmd);
    void slotReqPcCmd(QVariant cmd);
    void slotReqBottomCmd(QVariant cmd);
    void slotChangeSmallMask();
    void slotChangeNomalMask();
    void slotClose();
    void slotEraserAllTimer();
    void slotMenuShowPos(eMENU_POS pos);
    void slotBtmCenterShow(bool bShow);
    void slotEventShutcut(ClShortcutEvent::eShortcut code);
    void slotTvEventMouseRightPress();
    void slotTvEventMouseRightRelease();
    void slotCameraControlShow();
    void slotCameraControlHide();
    void slotCameraSettingShow();
    void slotRecvContentsCmd(QVariant cmd);
    void slotRecvWbCmd(QVariant cmd);
    void slotContentsView(QVariant bShow);
    void slotMultiStoreMask();
    void slotRecStateIcon();
    void slotSelectHand(QVariant bSelect);
    void slotScrollPcViewCapture();
    void slotReqSideBackCmd(QVariant cmd, QVariant param);
    // Tells the teacher why the screen could not be captured or recorded.
    void slotScreenMessage(QVariant text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A row of a menu's word table: the handler gets the word's parameter.
    struct stRoute
    {
        QLatin1String word;
        void (TvDialView::*handler)(const QString& strParam);
    };
    // Runs the handler of the row whose word is strWord; false when no row has it.
    bool route(std::initializer_list<stRoute> rows, const QString& strWord, const QString& strParam);
    // A row of a menu whose words take no parameter.
    struct stAction
    {
        QLatin1String word;
        void (TvDialView::*handler)();
    };
    bool act(std::initializer_list<stAction> rows, const QString& strWord);
    // The one loop of both: the handler of the row whose word is strWord, given param.
    template <typename Row, typename... Param>
    bool dispatch(std::initializer_list<Row> rows, const QString& strWord, const Param&... param);
    // A dial word's row: the hub's handler (none for a word only others act on), and whether the dial's own MenuSub
    // item and the drawing page take the word too.
    struct stDialRoute
    {
        DialWords::eWord word;
        bool bMenu;
        bool bPage;
        void (TvDialView::*handler)(const QString& strParam);
    };
    static const stDialRoute* dialRoute(const QString& strWord);
    void tellMenuSub(const QString& strCmd, const QString& strParam);
    // What the side menu is told: its recording buttons, its camera buttons.
    enum eSideState { eSIDE_RECORDING, eSIDE_NOT_RECORDING, eSIDE_CAMERA, eSIDE_NO_CAMERA };
    void tellSide(eSideState eState);

    // The constructor's parts: the windows it makes, then their wiring to the hub and to each other.
    void makeDrawingWindow();
    void makeBottomWindows();
    void wireDrawingWindow();
    void wireCapture();
    void wireCameraChange();

    // The dial's commands, one handler each.
    void recCommand(const QString& strParam);
    void modeCommand(const QString& strParam);
    void capCommand(const QString& strParam);
    void handCommand(const QString& strParam);
    void penCommand(const QString& strParam);
    void markerCommand(const QString& strParam);
    void eraserCommand(const QString& strParam);
    void takeTool(DialWords::eWord eTool, eState eToolState);
    // Handlers of the dial's parameters and of the other windows' words.
    void startRecording();
    void stopFromDial();
    void eraseAllSoon();
    void takeObjectEraser();
    void enterPcDrawMode();
    void enterWbMode();
    void enterImageMode();
    void toDrawingWindow(const QString& strWord);
    void closeRecSetting();
    void startFromRecSetting();
    void toggleRecSetting();
    void showInformation();
    void backToViewer();
    void backToPcDraw();
    void leavePcMode(bool bSide, const QString& strDialState, DialWords::eWord eMode);

    QQuickView* makeWindow(AbsDialParts::eWindow eKind, const char* source);
    void enterMode(const QString& strMode);
    void enterPcMode();
    void enterCameraMode();
    void toggleBottomTool(eBottomTool eTool);
    void onRecordingStarted();
    void onRecordingStopped(bool bDialOff);
    void stopRecording();
    void insertPicture();
    void showCameraPanels();
    void setMenusVisible(bool bVisible, bool bSide);
    void placeDialAtRest();
    void placeCamSetting();
    QString mouseToolWord() const;
    void giveDrawingFocus();
    static QObject* rootOf(QQuickView* pView);

    std::unique_ptr<AbsDialParts> m_pParts;
    QPoint m_clPressPos;
    QQuickView* m_pDrawing = nullptr;
    QQuickView* m_pSide = nullptr;
    QQuickView* m_pRecSetting = nullptr;
    QQuickView* m_pBottom = nullptr;
    QQuickView* m_pPcMenu = nullptr;
    QQuickView* m_pBottomCenter = nullptr;
    QQuickView* m_pWbBar = nullptr;
    QQuickView* m_pStatusIcon = nullptr;
    QQuickView* m_pCamControl = nullptr;
    QQuickView* m_pCamSetting = nullptr;
    QObject* m_pCapture = nullptr;
    ClSelector* m_pSelector = nullptr;
    QRect m_clScreenRect;
    QPointer<QMessageBox> m_pExitBox;
    QPointer<QMessageBox> m_screenBox;
    std::unique_ptr<ClSpread> m_pInfo;
    QObject* m_pRecorder = nullptr;
    QString m_strTool = QStringLiteral("pen");
    eState m_state = eSTATE_PEN;
    ClRecordingControl m_recording;
    int m_nMultiboard = 1;
    bool m_bCameraUp = false;
    QTimer* m_pRecIconTimer = nullptr;
    QString m_strDialSkin;
    bool m_bCamSetBtn = true;
    eBottomTool m_bottomTool = eTOOL_NONE;
    bool m_bQuitting = false;
    std::unique_ptr<ClWindowKeeper> m_pKeeper;
    ClSaveWarning m_saveWarning;
};

#endif // TVDIALVIEW_H
