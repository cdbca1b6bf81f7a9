#ifndef TVDIALVIEW_H
#define TVDIALVIEW_H

#include "AbsDialParts.h"
#include "ClCameraPanels.h"
#include "ClExitQuestion.h"
#include "ClModeSwitch.h"
#include "ClRecordingControl.h"
#include "ClSatelliteWindows.h"
#include "ClSaveWarning.h"
#include "ClScreenMessage.h"
#include "ClShortcutEvent.h"
#include "ClStatusIcon.h"
#include "ClToolState.h"
#include "DialWords.h"
#include "TvCmd.h"
#include "TvMenuPos.h"

#include <QMessageBox>
#include <QPoint>
#include <QQuickView>
#include <QRect>
#include <QVariant>

#include <memory>

class ClSelector;
class ClSpread;
class ClWindowKeeper;

// The dial window and hub of the viewer's windows: it routes the words and signals of the windows, the camera and
// the recording to the parts that act on them, and what those parts tell the windows out on its own signals. The
// windows are made and wired by ClSatelliteWindows and kept in place, in front and in focus by the window keeper;
// what the teacher draws with is ClToolState's, the modes ClModeSwitch's, the camera's panels ClCameraPanels', the
// recording's start and stop ClRecordingControl's. GUI thread only.
class TvDialView : public QQuickView
{
    Q_OBJECT

public:
    // The longest wait for a recording's end when the program ends.
    static constexpr int kStopWaitMs = 5000;

    // Takes over the parts; builds the drawing, bottom-centre, whiteboard-bar and status-icon windows.
    explicit TvDialView(std::unique_ptr<AbsDialParts> parts, QWindow* parent = nullptr);
    ~TvDialView() override;

    bool initialize();
    // The delayed set-up's windows, and those made on first use.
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
    static QUrl qmlUrl(const QString& strSource) { return ClSatelliteWindows::qmlUrl(strSource); }

    // Ends the program without asking: once the recording is finished (kStopWaitMs at most), the camera is torn
    // down and the loop ended.
    void quitNow();

    // State, for the program and its tests.
    ClToolState::eState hubState() const { return m_tools.state(); }
    ClToolState::eBottomTool bottomTool() const { return m_tools.bottomTool(); }
    QString toolWord() const { return m_tools.toolWord(); }
    bool isRecording() const { return m_recording.isRecording(); }
    // True while a recording waits for the screen (the desktop may be asking the user).
    bool isRecordingStarting() const { return m_recording.isStarting(); }
    ClRecordingControl* recording() { return &m_recording; }
    QMessageBox* screenMessage() const { return m_screenMessage.box(); }
    bool isCameraUp() const { return m_camera.isUp(); }
    int multiboardNumber() const { return m_nMultiboard; }
    QRect screenRect() const { return m_clScreenRect; }
    double scaleX() const { return m_clScreenRect.width() / 1920.0; }
    double scaleY() const { return m_clScreenRect.height() / 1080.0; }
    QQuickView* window(AbsDialParts::eWindow eKind) const { return m_windows.view(eKind); }
    // Where the windows are, which is above which and which has the focus.
    ClWindowKeeper* keeper() const { return m_pKeeper.get(); }
    QObject* screenCapture() const { return m_windows.capture(); }
    ClSelector* selector() const { return m_windows.selector(); }
    ClSpread* informationBox() const { return m_pInfo.get(); }
    QMessageBox* exitQuestion() const { return m_exitQuestion.box(); }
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
    // A dial word's row: whether the dial's own MenuSub item and the drawing page take the word, and what the hub
    // does with its parameter (nothing for a word only others act on).
    struct stDialRoute
    {
        DialWords::eWord word;
        bool bMenu;
        bool bPage;
        void (*run)(TvDialView& hub, const QString& strParam);
    };
    static const stDialRoute* dialRoute(const QString& strWord);
    void tellMenuSub(const QString& strCmd, const QString& strParam);
    // What the side menu is told: its recording buttons, its camera buttons.
    enum eSideState { eSIDE_RECORDING, eSIDE_NOT_RECORDING, eSIDE_CAMERA, eSIDE_NO_CAMERA };
    void tellSide(eSideState eState);
    // What the parts tell the windows goes out on the hub's signals, to which the windows are wired.
    void forwardPartsSignals();

    // The words that the hub acts on itself.
    void recCommand(const QString& strParam);
    void capCommand();
    void startRecording();
    void toggleRecSetting();
    void closeRecSetting();
    void startFromRecSetting();
    void showInformation();
    void insertPicture();
    void onRecordingStarted();
    void onRecordingStopped(bool bDialOff);

    std::unique_ptr<AbsDialParts> m_pParts;
    std::unique_ptr<ClWindowKeeper> m_pKeeper;
    ClSatelliteWindows m_windows;
    ClToolState m_tools;
    ClCameraPanels m_camera;
    ClModeSwitch m_modes;
    ClStatusIcon m_statusIcon;
    ClRecordingControl m_recording;
    QObject* m_pRecorder = nullptr;
    ClSaveWarning m_saveWarning;
    ClScreenMessage m_screenMessage;
    ClExitQuestion m_exitQuestion;
    std::unique_ptr<ClSpread> m_pInfo;
    QRect m_clScreenRect;
    QPoint m_clPressPos;
    int m_nMultiboard = 1;
    bool m_bQuitting = false;
};

#endif // TVDIALVIEW_H
