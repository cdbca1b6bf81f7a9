/*
 * Implements the camera-setting panel's model: initialize() hooks the settings proxy's get and set
 * answers to slotResponseCmd, reads a UVC camera's picture controls, switches and stored stream
 * choice straight from the UVC back end, and starts two answer-driven chains. These are the
 * mode-state chain for UVC models that have one, and the network chain of resolution and
 * frame-rate reads. Each answer handler sends the next question, so the reads run one after
 * another. m_bCompinit is cleared while a chain waits and set again when its last answer arrives.
 * Panel changes go either to the UVC back end (uvcWrite) or through the proxy (proxyWrite). Apply
 * stores the chosen format in ClSetting and emits sigReconnect.
 */
#include "ClCameraSetting.h"

#include "AbsCamSetting.h"
#include "CamLogLine.h"
#include "ClCamSetting.h"
#include "ClDocCgiSetting.h"
#include "ClDocUvcSetting.h"
#include "ClSetting.h"
#include "ClUvcModelTable.h"
#include "JsonRpcResults.h"
#include "SettingKeys.h"
#include "StreamChoiceRows.h"
#include "UvcPresenterCode.h"

#include <QQmlEngine>
#include <QTimer>

namespace {

// Index of text in the list, -1 when absent.
int indexOf(const QString& text, std::initializer_list<const char*> words)
{
    // The match is exact and case-sensitive: "enaBtn2" against {"enaBtn1", "enaBtn2"} returns 1.
    int i = 0;
    for (const char* w : words) {
        if (text == QLatin1String(w))
            return i;
        ++i;
    }
    return -1;
}

int roundDownTo100(int value)
{
    // Rounds toward negative infinity, not toward zero: 4567 gives 4500, and -150 gives -150 -
    // (-50) - 100 = -200. An exact multiple such as -200 is returned as it is.
    return value - value % 100 - (value < 0 && value % 100 ? 100 : 0);
}

} // namespace

// The panel binds its lost state to reachable when it is made, before any camera is connected: the controller
// follows every change of the back end from then on, whether the panel is open or not.
ClCameraSetting::ClCameraSetting(QObject* parent) : QObject(parent)
{
    connect(ClCamSetting::getInstance(), &ClCamSetting::backEndChanged, this, &ClCameraSetting::reachableChanged);
}

int ClCameraSetting::registerQmlType()
{
    return qmlRegisterSingletonType<ClCameraSetting>(
        "tavo.CamSetCtrl", 1, 0, "CamSetCtrl",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new ClCameraSetting(); });
}

// ---- tables ------------------------------------------------------------------------------------------------

QVariantList ClCameraSetting::resolutionRows()
{
    return StreamChoiceRows::resolutionRows();
}

QVariantList ClCameraSetting::frameRateRows()
{
    return StreamChoiceRows::frameRateRows();
}

// ---- reading the camera ------------------------------------------------------------------------------------

bool ClCameraSetting::reachable() const
{
    return ClCamSetting::getInstance()->activeBackEnd() != nullptr;
}

void ClCameraSetting::initialize()
{
    // Set first so that, when no chain is started below, the panel may show its values at once.
    m_bCompinit = true;
    m_pSetting = ClCamSetting::getInstance();
    // Disconnecting before connecting keeps repeated initialize calls from stacking connections,
    // which would handle every answer more than once.
    disconnect(m_pSetting, &AbsCamSetting::onGetResultRecv, this, &ClCameraSetting::slotResponseCmd);
    disconnect(m_pSetting, &AbsCamSetting::onSetResultRecv, this, &ClCameraSetting::slotSetResponseCmd);
    connect(m_pSetting, &AbsCamSetting::onGetResultRecv, this, &ClCameraSetting::slotResponseCmd);
    connect(m_pSetting, &AbsCamSetting::onSetResultRecv, this, &ClCameraSetting::slotSetResponseCmd);

    // A positive product number marks a UVC camera; zero or less skips every UVC read.
    const int product = ClDocUvcSetting::getInstance()->getProductNum();
    if (product > 0) {
        readUvcControls();
        readUvcSwitches();
        // The modes are reset to unknown (-1) even for models that are not asked, so those models
        // show no mode selected.
        m_chain.start(&m_modes);
        if (ClUvcModelTable::has(product, UVC_COLOR_MODE_CHAIN)) {
            // The answer returns through slotResponseCmd to onModeAnswer, which asks the scene
            // next; compinit stays false until that chain completes.
            proxyWrite(AbsCamSetting::ID_MODESTATE_GET, QStringLiteral("color"));
            m_bCompinit = false;
        }
        readStreamChoice();
    }
    // A network camera is read too; passing true keeps the bits and selections the UVC read just
    // set.
    if (networkConnected())
        startNetworkChain(product > 0);
}

// Only what a network camera answers is offered: its resolution list, then its current resolution and frame rate.
void ClCameraSetting::startNetworkChain(bool uvcRead)
{
    // Without a UVC read, the values left from a previous camera are cleared before the network
    // answers fill them.
    if (!uvcRead) {
        m_nBitResolution = 0;
        m_nBitFrameRate = 0;
        m_netBitFrameRate = 0;
        m_nSelResIndex = 0;
        m_nSelFraIndex = 0;
    }
    // Tells onResolutionAnswer that the next resolution answer is the list, not the current value.
    m_netListAsked = true;
    proxyRead(AbsCamSetting::ID_RESOLUTION_GET, QStringLiteral("LIST"));
    m_bCompinit = false;
}

void ClCameraSetting::readUvcControls()
{
    const struct
    {
        int code;
        stControl* control;
    } rows[] = {
        {UvcPresenterCode::BrightnessGet, &m_iris},    {UvcPresenterCode::ContrastGet, &m_contrast},
        {UvcPresenterCode::HueGet, &m_tint},           {UvcPresenterCode::SaturationGet, &m_vivid},
        {UvcPresenterCode::SharpnessGet, &m_clarity},  {UvcPresenterCode::GammaGet, &m_gamma},
        {UvcPresenterCode::WhiteBalanceGet, &m_white}, {UvcPresenterCode::FocusGet, &m_focus},
        {UvcPresenterCode::ExposureGet, &m_exposure},
    };
    ClDocUvcSetting* uvc = ClDocUvcSetting::getInstance();
    for (const auto& row : rows) {
        *row.control = stControl();
        qint64 value = -1;
        bool automatic = true;
        stCOMMANDCONFIG range;
        uvc->read(row.code, &value, &automatic, &range);
        // value still -1 means the back end gave no value; the control is left at its reset state.
        if (value == -1)
            continue;
        row.control->value = int(value);
        row.control->maximum = int(qint32(range.maximum));
        row.control->minimum = int(qint32(range.minimum));
        row.control->automatic = automatic ? 1 : 0;
    }
}

// Each switch read starts from -1, so a switch that does not answer reads as unknown. The range starts as an
// on/off range: the driver reports a value whose range it left empty as -1, and the low-light switch (the
// auto-exposure priority) has no range of its own.
void ClCameraSetting::readUvcSwitches()
{
    ClDocUvcSetting* uvc = ClDocUvcSetting::getInstance();
    auto readSwitch = [uvc](int code) {
        qint64 value = -1;
        bool automatic = true;
        stCOMMANDCONFIG range;
        range.maximum = 1;
        uvc->read(code, &value, &automatic, &range);
        return value;
    };
    const qint64 flicker = readSwitch(UvcPresenterCode::PowerLineGet);
    // Maps the camera's value to a button place, matching slotRecvFlickerClicked: 1 gives button
    // 0, 2 gives button 1, anything else -1 (unknown).
    m_nFlicker = flicker == 1 ? 0 : flicker == 2 ? 1 : -1;
    const qint64 lowlight = readSwitch(UvcPresenterCode::PriorityGet);
    // Reversed order: 1 gives button 0 and 0 gives button 1, as slotRecvLowLightClicked sends 1
    // and 0.
    m_nLowlight = lowlight == 1 ? 0 : lowlight == 0 ? 1 : -1;
    const qint64 backlight = readSwitch(UvcPresenterCode::BacklightGet);
    m_nBacklight = backlight == 1 ? 0 : backlight == 0 ? 1 : -1;
}

void ClCameraSetting::readStreamChoice()
{
    ClSetting setting;
    // The size and interval stored by the last apply.
    const QSize stored(readSetting(setting, SettingKeys::kUvcWidth).toInt(),
                       readSetting(setting, SettingKeys::kUvcHeight).toInt());
    const long long interval = setting.getValue(SettingKeys::kUvcFrameInterval.name(), kDefaultInterval).toLongLong();
    const QList<stMEDIACONFIG> configs = streamConfigs();
    // Bits of the camera read now only: a camera read before may have offered other rows.
    m_nBitResolution = StreamChoiceRows::resolutionBits(configs);
    m_nBitFrameRate = StreamChoiceRows::frameRateBits(configs, stored);
    // With no configurations the bits are still replaced, but the selections keep their earlier
    // values.
    if (configs.isEmpty())
        return;
    const int storedRow = StreamChoiceRows::rowOfSize(stored);
    // The stored size is selected only when the camera offers its row.
    if (storedRow >= 0 && (m_nBitResolution & (1 << storedRow)))
        m_nSelResIndex = StreamChoiceRows::offeredIndex(m_nBitResolution, storedRow);
    const int rateIndex = StreamChoiceRows::offeredIndexOfInterval(m_nBitFrameRate, interval);
    // An interval the camera does not offer leaves the previous selection.
    if (rateIndex >= 0)
        m_nSelFraIndex = rateIndex;
}

void ClCameraSetting::slotChangeResolution()
{
    // A network-only camera's rates do not depend on the resolution, so the rates remembered from
    // its chain are restored.
    if (networkConnected() && ClDocUvcSetting::getInstance()->getProductNum() <= 0) {
        m_nBitFrameRate = m_netBitFrameRate;
        return;
    }
    // Otherwise the rates are those the UVC configurations offer for the newly chosen resolution.
    m_nBitFrameRate =
        StreamChoiceRows::frameRateBits(streamConfigs(), StreamChoiceRows::sizeOfResolution(m_strResolution));
}

// ---- applying ----------------------------------------------------------------------------------------------

void ClCameraSetting::slotRecvApplyPushButton()
{
    if (networkConnected()) {
        // A chosen resolution is written alone; the frame rate is written only when no resolution
        // is chosen, and then a second sigReconnect follows after kReconnectDelayMs (1000 ms).
        if (!m_strResolution.isEmpty()) {
            proxyWrite(AbsCamSetting::ID_RESOLUTION_SET, m_strResolution);
        } else if (!m_strFramerate.isEmpty()) {
            proxyWrite(AbsCamSetting::ID_FRAMERATE_SET, m_strFramerate);
            QTimer::singleShot(kReconnectDelayMs, this, [this] { emit sigReconnect(); });
        }
    }
    // For every camera the choice is stored for the next bring-up and sigReconnect is emitted at
    // once.
    const QSize size = StreamChoiceRows::sizeOfResolution(m_strResolution);
    const long long interval = StreamChoiceRows::intervalOfFrameRate(m_strFramerate);
    CAM_LOG(QStringLiteral("setResolution: %1 %2").arg(m_strResolution, m_strFramerate));
    ClSetting setting;
    setting.setValue(SettingKeys::kUvcHeight.name(), size.height());
    setting.setValue(SettingKeys::kUvcWidth.name(), size.width());
    setting.setValue(SettingKeys::kUvcFrameInterval.name(), qint64(interval));
    // The media type is always stored as MJPEG.
    setting.setValue(SettingKeys::kUvcMediaType.name(), StreamChoiceRows::kMediaTypeMjpeg);
    CAM_LOG(QStringLiteral("Change Res to: %1 x %2").arg(size.width()).arg(size.height()));
    emit sigReconnect();
}

void ClCameraSetting::slotRecvDefaultClick()
{
    proxyWrite(AbsCamSetting::ID_DEFAULTSETTING, 0);
}

// ---- picture controls --------------------------------------------------------------------------------------

void ClCameraSetting::uvcWrite(int code, int value)
{
    ClDocUvcSetting::getInstance()->write(code, value, 0, 0);
}

void ClCameraSetting::changeControl(int code, int sent, int kept, stControl* control)
{
    uvcWrite(code, sent);
    // sent and kept differ only for white balance, where the kept value stays unrounded so the
    // slider keeps its position.
    control->value = kept;
}

// A two-button switch: "enaBtn1" or "enaBtn2" sends the matching value and remembers the button (0 or 1).
void ClCameraSetting::switchClicked(const QString& button, int code, int first, int second, int* remembered)
{
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
    // An unknown button name sends nothing and leaves the remembered place unchanged.
    if (i < 0)
        return;
    uvcWrite(code, i == 0 ? first : second);
    *remembered = i;
}

void ClCameraSetting::slotRecvIrisChange(int value)
{
    changeControl(UvcPresenterCode::BrightnessSet, value, value, &m_iris);
}

void ClCameraSetting::slotRecvContrastChange(int value)
{
    changeControl(UvcPresenterCode::ContrastSet, value, value, &m_contrast);
}

void ClCameraSetting::slotRecvTintChange(int value)
{
    changeControl(UvcPresenterCode::HueSet, value, value, &m_tint);
}

void ClCameraSetting::slotRecvVividChange(int value)
{
    changeControl(UvcPresenterCode::SaturationSet, value, value, &m_vivid);
}

void ClCameraSetting::slotRecvClarityChange(int value)
{
    changeControl(UvcPresenterCode::SharpnessSet, value, value, &m_clarity);
}

void ClCameraSetting::slotRecvGammaChange(int value)
{
    changeControl(UvcPresenterCode::GammaSet, value, value, &m_gamma);
}

// The camera takes white balance in steps of 100 kelvin.
void ClCameraSetting::slotRecvWhiteChange(int value)
{
    // A slider value of 4567 sends 4500 and keeps 4567.
    changeControl(UvcPresenterCode::WhiteBalanceSet, roundDownTo100(value), value, &m_white);
}

void ClCameraSetting::slotRecvFocusChange(int value)
{
    changeControl(UvcPresenterCode::FocusSet, value, value, &m_focus);
}

void ClCameraSetting::slotRecvExposureChange(int value)
{
    changeControl(UvcPresenterCode::ExposureSet, value, value, &m_exposure);
}

void ClCameraSetting::slotRecvNoiseChange(int value)
{
    proxyWrite(AbsCamSetting::ID_NOISE_SET, value);
}

void ClCameraSetting::slotRecvAutoWhite(QString mode)
{
    if (mode == QLatin1String("auto"))
        uvcWrite(UvcPresenterCode::WhiteBalanceAuto, 0);
    else
        uvcWrite(UvcPresenterCode::WhiteBalanceSet, roundDownTo100(m_white.value));
}

void ClCameraSetting::slotRecvAutoFocus(QString mode)
{
    if (mode == QLatin1String("auto"))
        uvcWrite(UvcPresenterCode::FocusAuto, 0);
    else
        uvcWrite(UvcPresenterCode::FocusSet, m_focus.value);
}

void ClCameraSetting::slotRecvAutoExposure(QString mode)
{
    if (mode == QLatin1String("auto"))
        uvcWrite(UvcPresenterCode::ExposureAuto, 0);
    else
        uvcWrite(UvcPresenterCode::ExposureSet, m_exposure.value);
}

void ClCameraSetting::slotRecvAutoNoise(QString mode)
{
    // -1 is the value sent for automatic noise; manual resends the noise value read by the mode
    // chain.
    proxyWrite(AbsCamSetting::ID_NOISE_SET, mode == QLatin1String("auto") ? -1 : m_modes.noise.value);
}

// ---- mode buttons ------------------------------------------------------------------------------------------

void ClCameraSetting::slotRecvColorModeClicked(QString button)
{
    // The button's place indexes kColourModes, which must have at least four entries.
    const int i = indexOf(button, {"enaBtn1", "enaBtn2", "enaBtn3", "enaBtn4"});
    if (i >= 0)
        proxyWrite(AbsCamSetting::ID_COLOR_MODE_SET, QString::fromLatin1(JsonRpcResults::kColourModes[i]));
}

void ClCameraSetting::slotRecvSceneModeClicked(QString button)
{
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
    if (i >= 0)
        proxyWrite(AbsCamSetting::ID_SCENE_MODE_SET, QString::fromLatin1(JsonRpcResults::kSceneModes[i]));
}

void ClCameraSetting::slotRecvPriorityModeClicked(QString button)
{
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
    if (i >= 0)
        proxyWrite(AbsCamSetting::ID_PRIORITY_MODE_SET, QString::fromLatin1(JsonRpcResults::kPriorityModes[i]));
}

void ClCameraSetting::slotRecvFlickerClicked(QString button)
{
    switchClicked(button, UvcPresenterCode::PowerLineSet, 1, 2, &m_nFlicker);
}

void ClCameraSetting::slotRecvLowLightClicked(QString button)
{
    switchClicked(button, UvcPresenterCode::PrioritySet, 1, 0, &m_nLowlight);
}

void ClCameraSetting::slotRecvBackFocusClicked(QString button)
{
    switchClicked(button, UvcPresenterCode::BacklightSet, 1, 0, &m_nBacklight);
}

void ClCameraSetting::slotRecvAntiFlickerClicked(QString button)
{
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
    if (i < 0)
        return;
    // Button 0 sends "true"; the place is remembered as initAntiflick.
    proxyWrite(AbsCamSetting::ID_ANTIFLICKER_SET, i == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    m_modes.antiFlicker = i;
}

// ---- answers -----------------------------------------------------------------------------------------------

void ClCameraSetting::slotSetResponseCmd(quint32 rtn, quint32 id, quint32 res)
{
    // Set answers carry no value; passing an empty QVariant lets one dispatch handle both kinds.
    slotResponseCmd(rtn, id, res, QVariant());
}

void ClCameraSetting::slotResponseCmd(quint32 rtn, quint32 id, quint32 res, QVariant val)
{
    // rtn is ignored; res matters only to the mode-state answers.
    Q_UNUSED(rtn)
    switch (id) {
    case AbsCamSetting::ID_FRAMERATE_GET:
        onFrameRateAnswer(val.toString());
        break;
    case AbsCamSetting::ID_FRAMERATE_SET:
        // Ends any mode-state chain, so a late mode answer is read as nothing.
        m_chain.setState(ClModeStateChain::STATE_NONE);
        break;
    case AbsCamSetting::ID_RESOLUTION_GET:
        onResolutionAnswer(val.toString());
        break;
    case AbsCamSetting::ID_RESOLUTION_SET:
        onResolutionSet();
        break;
    case AbsCamSetting::ID_MODESTATE_GET:
    case AbsCamSetting::ID_EXTSTATE_GET:
        onModeAnswer(id, res, val);
        break;
    default:
        break;
    }
}

// The camera names its rate in frames per second ("30" or "30fps"): the row of that name is offered and chosen. A
// list asks for the current rate.
void ClCameraSetting::onFrameRateAnswer(const QString& text)
{
    if (JsonRpcResults::isList(text)) {
        // A list answer is never stored; the current rate is asked instead.
        proxyRead(AbsCamSetting::ID_FRAMERATE_GET, QStringLiteral("CURRENT"));
        return;
    }
    // An empty answer ends the chain with compinit still false.
    if (text.isEmpty())
        return;
    if (networkConnected()) {
        // One rate bit is offered and selected at place 0, and it is remembered for
        // slotChangeResolution.
        m_nBitFrameRate = StreamChoiceRows::frameRateBitOfFps(JsonRpcResults::framesPerSecond(text));
        m_nSelFraIndex = 0;
        m_netBitFrameRate = m_nBitFrameRate;
    }
    // Ends the network chain: list, current resolution, current frame rate.
    m_bCompinit = true;
}

// The list asked of a network camera ("1920x1080,1280x720", also with "/", also of one entry), then its current
// resolution; then its frame rate.
void ClCameraSetting::onResolutionAnswer(const QString& text)
{
    if (m_netListAsked && networkConnected()) {
        // Cleared before the empty check, so an empty list ends the chain with compinit still
        // false.
        m_netListAsked = false;
        if (text.isEmpty())
            return;
        m_nBitResolution = StreamChoiceRows::resolutionBits(JsonRpcResults::listEntries(text));
        proxyRead(AbsCamSetting::ID_RESOLUTION_GET, QStringLiteral("CURRENT"));
    } else if (JsonRpcResults::isList(text)) {
        proxyRead(AbsCamSetting::ID_RESOLUTION_GET, QStringLiteral("CURRENT"));
    } else if (!text.isEmpty() && networkConnected()) {
        const int row = StreamChoiceRows::rowOfResolution(text);
        if (row >= 0 && (m_nBitResolution & (1 << row)))
            m_nSelResIndex = StreamChoiceRows::offeredIndex(m_nBitResolution, row);
        proxyRead(AbsCamSetting::ID_FRAMERATE_GET, QStringLiteral("CURRENT"));
    }
}

void ClCameraSetting::onResolutionSet()
{
    // The frame rate "15" is written only when the chain's state is still STATE_COLOR, which holds
    // when no colour answer has arrived since the chain started.
    if (networkConnected() && m_chain.state() == ClModeStateChain::STATE_COLOR)
        proxyWrite(AbsCamSetting::ID_FRAMERATE_SET, QStringLiteral("15"));
    m_chain.setState(ClModeStateChain::STATE_NONE);
    // Models with UVC_CLEARS_RESOLUTION get sigSetResolution with an empty label.
    if (ClUvcModelTable::has(ClDocUvcSetting::getInstance()->getProductNum(), UVC_CLEARS_RESOLUTION))
        emit sigSetResolution(QString());
}

void ClCameraSetting::onModeAnswer(quint32 id, quint32 res, const QVariant& val)
{
    const ClModeStateChain::stNext next = m_chain.onAnswer(id, res, val, &m_modes);
    if (next.complete)
        m_bCompinit = true;
    // ID_MAX means the chain asks nothing more.
    if (next.id != AbsCamSetting::ID_MAX)
        proxyWrite(next.id, next.question);
}

// ---- helpers -----------------------------------------------------------------------------------------------

// Through the settings proxy, to the current camera's back end; before the first initialize nothing is sent.
bool ClCameraSetting::proxyWrite(int id, const QVariant& value)
{
    // False when no proxy is bound yet or the back end returns a negative result.
    return m_pSetting && m_pSetting->write(AbsCamSetting::eSETTING_ID(id), value) >= 0;
}

bool ClCameraSetting::proxyRead(int id, const QVariant& value)
{
    return m_pSetting && m_pSetting->read(AbsCamSetting::eSETTING_ID(id), value) >= 0;
}

QList<stMEDIACONFIG> ClCameraSetting::streamConfigs() const
{
    // A configured source, as tests set, replaces the UVC back end's list.
    return m_configSource ? m_configSource() : ClDocUvcSetting::getInstance()->getStreamConfigList();
}

bool ClCameraSetting::networkConnected()
{
    return !ClDocCgiSetting::getInstance()->isDisconnect();
}
