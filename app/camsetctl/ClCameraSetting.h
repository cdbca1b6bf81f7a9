#ifndef CLCAMERASETTING_H
#define CLCAMERASETTING_H

#include "ClModeStateChain.h"
#include "ClUvcTypes.h"
#include "SettingKeys.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>

class ClCamSetting;

// Controller of the camera-setting panel (QML singleton "CamSetCtrl"), the panel's model: fills its properties from
// the current camera when the panel opens, passes each change of the panel to the camera, and stores a chosen
// resolution and frame rate for the next bring-up. Its requests go through the settings proxy, where those to a
// network camera wait their turn (ClCgiRequestQueue); the mode-state answers are ClModeStateChain's, the format
// rows StreamChoiceRows'. GUI thread only.
class ClCameraSetting : public QObject
{
    Q_OBJECT
    // The stream formats ({name, width, height, rate}) and frame rates ({name, interval}), in choice-bit order.
    Q_PROPERTY(QVariantList resolutionRows READ resolutionRows CONSTANT)
    Q_PROPERTY(QVariantList frameRateRows READ frameRateRows CONSTANT)
    Q_PROPERTY(QString resolution READ resolution WRITE setResolution)
    Q_PROPERTY(QString framerate READ framerate WRITE setFramerate)
    Q_PROPERTY(QString format READ format WRITE setFormat)
    Q_PROPERTY(int initIris READ initIris)
    Q_PROPERTY(int maxIris READ maxIris)
    Q_PROPERTY(int minIris READ minIris)
    Q_PROPERTY(int initCont READ initCont)
    Q_PROPERTY(int maxCont READ maxCont)
    Q_PROPERTY(int minCont READ minCont)
    Q_PROPERTY(int initTint READ initTint)
    Q_PROPERTY(int maxTint READ maxTint)
    Q_PROPERTY(int minTint READ minTint)
    Q_PROPERTY(int initVivid READ initVivid)
    Q_PROPERTY(int maxVivid READ maxVivid)
    Q_PROPERTY(int minVivid READ minVivid)
    Q_PROPERTY(int initClari READ initClari)
    Q_PROPERTY(int maxClari READ maxClari)
    Q_PROPERTY(int minClari READ minClari)
    Q_PROPERTY(int initGamma READ initGamma)
    Q_PROPERTY(int maxGamma READ maxGamma)
    Q_PROPERTY(int minGamma READ minGamma)
    Q_PROPERTY(int initWhite READ initWhite)
    Q_PROPERTY(int maxWhite READ maxWhite)
    Q_PROPERTY(int minWhite READ minWhite)
    Q_PROPERTY(int autoWhite READ autoWhite)
    Q_PROPERTY(int initFocus READ initFocus)
    Q_PROPERTY(int maxFocus READ maxFocus)
    Q_PROPERTY(int minFocus READ minFocus)
    Q_PROPERTY(int autoFocus READ autoFocus)
    Q_PROPERTY(int initExposure READ initExposure)
    Q_PROPERTY(int maxExposure READ maxExposure)
    Q_PROPERTY(int minExposure READ minExposure)
    Q_PROPERTY(int autoExposure READ autoExposure)
    Q_PROPERTY(int initNoise READ initNoise)
    Q_PROPERTY(int maxNoise READ maxNoise)
    Q_PROPERTY(int minNoise READ minNoise)
    Q_PROPERTY(int autoNoise READ autoNoise)
    Q_PROPERTY(int initFlicker READ initFlicker)
    Q_PROPERTY(int initLowlight READ initLowlight)
    Q_PROPERTY(int initBacklight READ initBacklight)
    Q_PROPERTY(int initAntiflick READ initAntiflick)
    Q_PROPERTY(int initColormode READ initColormode)
    Q_PROPERTY(int initScenemode READ initScenemode)
    Q_PROPERTY(int initPriormode READ initPriormode)
    Q_PROPERTY(int bitResolution READ bitResolution)
    Q_PROPERTY(int selResIndex READ selResIndex)
    Q_PROPERTY(int bitFrameRate READ bitFrameRate)
    Q_PROPERTY(int selFraIndex READ selFraIndex)
    Q_PROPERTY(bool compinit READ compinit)
    Q_PROPERTY(bool reachable READ reachable NOTIFY reachableChanged)

public:
    using stControl = stPictureControl;

    static constexpr int kReconnectDelayMs = 1000;
    static constexpr long long kDefaultInterval = SettingKeys::kUvcFrameInterval.def;

    explicit ClCameraSetting(QObject* parent = nullptr);

    // Registers the QML singleton "CamSetCtrl" (module "tavo.CamSetCtrl" 1.0): each engine gets a new object.
    static int registerQmlType();

    // StreamChoiceRows' tables, as QML reads them.
    static QVariantList resolutionRows();
    static QVariantList frameRateRows();

    QString resolution() const { return m_strResolution; }
    void setResolution(const QString& s) { m_strResolution = s; }
    QString framerate() const { return m_strFramerate; }
    void setFramerate(const QString& s) { m_strFramerate = s; }
    QString format() const { return m_strFormat; }
    void setFormat(const QString& s) { m_strFormat = s; }

    int initIris() const { return m_iris.value; }
    int maxIris() const { return m_iris.maximum; }
    int minIris() const { return m_iris.minimum; }
    int initCont() const { return m_contrast.value; }
    int maxCont() const { return m_contrast.maximum; }
    int minCont() const { return m_contrast.minimum; }
    int initTint() const { return m_tint.value; }
    int maxTint() const { return m_tint.maximum; }
    int minTint() const { return m_tint.minimum; }
    int initVivid() const { return m_vivid.value; }
    int maxVivid() const { return m_vivid.maximum; }
    int minVivid() const { return m_vivid.minimum; }
    int initClari() const { return m_clarity.value; }
    int maxClari() const { return m_clarity.maximum; }
    int minClari() const { return m_clarity.minimum; }
    int initGamma() const { return m_gamma.value; }
    int maxGamma() const { return m_gamma.maximum; }
    int minGamma() const { return m_gamma.minimum; }
    int initWhite() const { return m_white.value; }
    int maxWhite() const { return m_white.maximum; }
    int minWhite() const { return m_white.minimum; }
    int autoWhite() const { return m_white.automatic; }
    int initFocus() const { return m_focus.value; }
    int maxFocus() const { return m_focus.maximum; }
    int minFocus() const { return m_focus.minimum; }
    int autoFocus() const { return m_focus.automatic; }
    int initExposure() const { return m_exposure.value; }
    int maxExposure() const { return m_exposure.maximum; }
    int minExposure() const { return m_exposure.minimum; }
    int autoExposure() const { return m_exposure.automatic; }
    int initNoise() const { return m_modes.noise.value; }
    int maxNoise() const { return m_modes.noise.maximum; }
    int minNoise() const { return m_modes.noise.minimum; }
    int autoNoise() const { return m_modes.noise.automatic; }
    int initFlicker() const { return m_nFlicker; }
    int initLowlight() const { return m_nLowlight; }
    int initBacklight() const { return m_nBacklight; }
    int initAntiflick() const { return m_modes.antiFlicker; }
    int initColormode() const { return m_modes.colour; }
    int initScenemode() const { return m_modes.scene; }
    int initPriormode() const { return m_modes.priority; }
    int bitResolution() const { return m_nBitResolution; }
    int selResIndex() const { return m_nSelResIndex; }
    int bitFrameRate() const { return m_nBitFrameRate; }
    int selFraIndex() const { return m_nSelFraIndex; }
    bool compinit() const { return m_bCompinit; }
    // Whether a settings back end serves the current camera now: the panel's changes can reach it.
    bool reachable() const;
    // The mode-state answer expected next (ClModeStateChain::eSTATE_REQ).
    int stateRequest() const { return m_chain.state(); }

    Q_INVOKABLE void initialize();

    // Where the camera's stream configurations come from; empty: the UVC back end's camera. (Tests.)
    using ConfigSource = std::function<QList<stMEDIACONFIG>()>;
    void setConfigSource(ConfigSource source) { m_configSource = std::move(source); }

signals:
    void sigReconnect();
    void sigSetResolution(QString label);
    // The settings proxy picked or dropped its back end: reachable() may have changed.
    void reachableChanged();

public slots:
    void slotRecvApplyPushButton();
    void slotRecvDefaultClick();
    void slotChangeResolution();
    void slotRecvIrisChange(int value);
    void slotRecvContrastChange(int value);
    void slotRecvTintChange(int value);
    void slotRecvVividChange(int value);
    void slotRecvClarityChange(int value);
    void slotRecvGammaChange(int value);
    void slotRecvWhiteChange(int value);
    void slotRecvFocusChange(int value);
    void slotRecvExposureChange(int value);
    void slotRecvNoiseChange(int value);
    void slotRecvAutoWhite(QString mode);
    void slotRecvAutoFocus(QString mode);
    void slotRecvAutoExposure(QString mode);
    void slotRecvAutoNoise(QString mode);
    void slotRecvColorModeClicked(QString button);
    void slotRecvSceneModeClicked(QString button);
    void slotRecvPriorityModeClicked(QString button);
    void slotRecvFlickerClicked(QString button);
    void slotRecvLowLightClicked(QString button);
    void slotRecvBackFocusClicked(QString button);
    void slotRecvAntiFlickerClicked(QString button);

private slots:
    void slotResponseCmd(quint32 rtn, quint32 id, quint32 res, QVariant val);
    void slotSetResponseCmd(quint32 rtn, quint32 id, quint32 res);

private:
    void readUvcControls();
    void readUvcSwitches();
    void readStreamChoice();
    void startNetworkChain(bool uvcRead);
    // The answers of the network chain: the resolution list and the current resolution, the frame rate.
    void onResolutionAnswer(const QString& text);
    void onFrameRateAnswer(const QString& text);
    void onResolutionSet();
    void onModeAnswer(quint32 id, quint32 res, const QVariant& val);
    static void uvcWrite(int code, int value);
    static void changeControl(int code, int sent, int kept, stControl* control);
    static void switchClicked(const QString& button, int code, int first, int second, int* remembered);
    bool proxyWrite(int id, const QVariant& value);
    bool proxyRead(int id, const QVariant& value);
    static bool networkConnected();
    QList<stMEDIACONFIG> streamConfigs() const;

    ClCamSetting* m_pSetting = nullptr;
    QString m_strResolution;
    QString m_strFramerate;
    QString m_strFormat;
    stControl m_iris, m_contrast, m_tint, m_vivid, m_clarity, m_gamma, m_white, m_focus, m_exposure;
    int m_nFlicker = 0;
    int m_nLowlight = 0;
    int m_nBacklight = 0;
    stCameraModes m_modes;
    ClModeStateChain m_chain;
    int m_nBitResolution = 0;
    int m_nSelResIndex = 0;
    int m_nBitFrameRate = 0;
    int m_nSelFraIndex = 0;
    bool m_bCompinit = false;
    // The resolution list was asked of a network camera and has not been answered yet.
    bool m_netListAsked = false;
    // The frame rates a network camera offers, whatever resolution is chosen.
    int m_netBitFrameRate = 0;
    ConfigSource m_configSource;
};

#endif // CLCAMERASETTING_H
