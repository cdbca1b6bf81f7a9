#include "ClCameraSetting.h"

#include "AbsCamSetting.h"
#include "CamLogLine.h"
#include "ClCamSetting.h"
#include "ClDocCgiSetting.h"
#include "ClDocUvcSetting.h"
#include "ClSetting.h"
#include "ClUvcModelTable.h"
#include "SettingKeys.h"
#include "UvcPresenterCode.h"
#include "UvcStreamFormats.h"

#include <QJsonObject>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QSize kDefaultSize(1280, 720);

constexpr int kMediaTypeMjpeg = 3;

// Index of text in the list, -1 when absent.
int indexOf(const QString& text, std::initializer_list<const char*> words)
{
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

int ClCameraSetting::resolutionCount()
{
    return UvcStreamFormats::kFormatCount;
}

QString ClCameraSetting::resolutionName(int row)
{
    return QString::fromLatin1(UvcStreamFormats::kFormats[row].name);
}

QSize ClCameraSetting::resolutionSize(int row)
{
    return UvcStreamFormats::kFormats[row].size();
}

int ClCameraSetting::frameRateCount()
{
    return UvcStreamFormats::kFrameRateCount;
}

QString ClCameraSetting::frameRateName(int row)
{
    return QString::fromLatin1(UvcStreamFormats::kFrameRates[row].name);
}

long long ClCameraSetting::frameRateInterval(int row)
{
    return UvcStreamFormats::kFrameRates[row].interval;
}

QVariantList ClCameraSetting::resolutionRows()
{
    QVariantList rows;
    for (const stStreamFormat& format : UvcStreamFormats::kFormats) {
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(format.name)},
                                {QStringLiteral("width"), format.width},
                                {QStringLiteral("height"), format.height},
                                {QStringLiteral("rate"), format.defaultRate}});
    }
    return rows;
}

QVariantList ClCameraSetting::frameRateRows()
{
    QVariantList rows;
    for (const stStreamFrameRate& rate : UvcStreamFormats::kFrameRates) {
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(rate.name)},
                                {QStringLiteral("interval"), rate.interval}});
    }
    return rows;
}

QSize ClCameraSetting::sizeOfResolution(const QString& name)
{
    QSize size = kDefaultSize;
    for (int i = 0; i < resolutionCount(); ++i) {
        if (resolutionName(i) == name)
            size = resolutionSize(i);
    }
    return size;
}

long long ClCameraSetting::intervalOfFrameRate(const QString& name)
{
    for (int i = 0; i < frameRateCount(); ++i) {
        if (frameRateName(i) == name)
            return frameRateInterval(i);
    }
    return kDefaultInterval;
}

// ---- reading the camera ------------------------------------------------------------------------------------

bool ClCameraSetting::reachable() const
{
    return ClCamSetting::getInstance()->activeBackEnd() != nullptr;
}

void ClCameraSetting::initialize()
{
    m_bCompinit = true;
    m_pSetting = ClCamSetting::getInstance();
    disconnect(m_pSetting, &AbsCamSetting::onGetResultRecv, this, &ClCameraSetting::slotResponseCmd);
    disconnect(m_pSetting, &AbsCamSetting::onSetResultRecv, this, &ClCameraSetting::slotSetResponseCmd);
    connect(m_pSetting, &AbsCamSetting::onGetResultRecv, this, &ClCameraSetting::slotResponseCmd);
    connect(m_pSetting, &AbsCamSetting::onSetResultRecv, this, &ClCameraSetting::slotSetResponseCmd);

    const int product = ClDocUvcSetting::getInstance()->getProductNum();
    if (product > 0) {
        readUvcControls();
        readUvcSwitches();
        m_nStateReq = STATE_COLOR;
        m_nAntiflick = m_nColormode = m_nScenemode = m_nPriormode = -1;
        m_noise = stControl{-1, 0, 0, 0};
        if (ClUvcModelTable::has(product, UVC_COLOR_MODE_CHAIN)) {
            proxyWrite(AbsCamSetting::ID_MODESTATE_GET, QStringLiteral("color"));
            m_bCompinit = false;
        }
        readStreamChoice();
    }
    if (networkConnected()) {
        // Only what this camera answers is offered.
        if (product <= 0) {
            m_nBitResolution = 0;
            m_nBitFrameRate = 0;
            m_netBitFrameRate = 0;
            m_nSelResIndex = 0;
            m_nSelFraIndex = 0;
        }
        m_netListAsked = true;
        proxyRead(AbsCamSetting::ID_RESOLUTION_GET, QStringLiteral("LIST"));
        m_bCompinit = false;
    }
}

// The row of a resolution given as "WIDTHxHEIGHT" or by its name; -1 when none.
int ClCameraSetting::resolutionRowOf(const QString& text)
{
    const QString t = text.trimmed();
    const QStringList wh = t.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    bool okW = false;
    bool okH = false;
    const QSize size = wh.size() == 2 ? QSize(wh.at(0).toInt(&okW), wh.at(1).toInt(&okH)) : QSize();
    if (okW && okH)
        return rowOfSize(size);
    for (int i = 0; i < resolutionCount(); ++i) {
        if (resolutionName(i) == t)
            return i;
    }
    return -1;
}

int ClCameraSetting::rowOfSize(const QSize& size)
{
    const stStreamFormat* format = UvcStreamFormats::formatOfSize(size);
    return format ? int(format - UvcStreamFormats::kFormats) : -1;
}

// Rows of the bits are offered in order: the place of the row among them.
int ClCameraSetting::offeredIndex(int bits, int row)
{
    int index = 0;
    for (int i = 0; i < row; ++i)
        index += (bits >> i) & 1;
    return index;
}

void ClCameraSetting::takeNetworkResolutions(const QString& text)
{
    static const QRegularExpression l_separators(QStringLiteral("[,/]"));
    m_nBitResolution = 0;
    for (const QString& entry : text.split(l_separators, Qt::SkipEmptyParts)) {
        const int row = resolutionRowOf(entry);
        if (row >= 0)
            m_nBitResolution |= 1 << row;
    }
}

void ClCameraSetting::takeNetworkCurrentResolution(const QString& text)
{
    const int row = resolutionRowOf(text);
    if (row >= 0 && (m_nBitResolution & (1 << row)))
        m_nSelResIndex = offeredIndex(m_nBitResolution, row);
}

// The camera names its rate in frames per second ("30" or "30fps"): the row of that name is offered and chosen.
void ClCameraSetting::takeNetworkFrameRate(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1String("fps"), Qt::CaseInsensitive))
        t.chop(3);
    bool ok = false;
    const int fps = t.toInt(&ok);
    m_nBitFrameRate = 0;
    m_nSelFraIndex = 0;
    for (int k = 0; ok && k < frameRateCount(); ++k) {
        if (frameRateName(k) == QString::number(fps) + QLatin1String("fps"))
            m_nBitFrameRate |= 1 << k;
    }
    m_netBitFrameRate = m_nBitFrameRate;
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
    m_nFlicker = flicker == 1 ? 0 : flicker == 2 ? 1 : -1;
    const qint64 lowlight = readSwitch(UvcPresenterCode::PriorityGet);
    m_nLowlight = lowlight == 1 ? 0 : lowlight == 0 ? 1 : -1;
    const qint64 backlight = readSwitch(UvcPresenterCode::BacklightGet);
    m_nBacklight = backlight == 1 ? 0 : backlight == 0 ? 1 : -1;
}

void ClCameraSetting::readStreamChoice()
{
    ClSetting setting;
    const QSize stored(readSetting(setting, SettingKeys::kUvcWidth).toInt(),
                       readSetting(setting, SettingKeys::kUvcHeight).toInt());
    const long long interval = setting.getValue(SettingKeys::kUvcFrameInterval.name(), kDefaultInterval).toLongLong();
    const QList<stMEDIACONFIG> configs = streamConfigs();
    if (configs.isEmpty()) {
        m_nBitResolution = 0;
        m_nBitFrameRate = 0;
        return;
    }
    // Bits of the camera read now only: a camera read before may have offered other rows.
    m_nBitResolution = 0;
    for (const stMEDIACONFIG& config : configs) {
        const int row = rowOfSize(QSize(config.width, config.height));
        if (row >= 0)
            m_nBitResolution |= 1 << row;
    }
    m_nBitFrameRate = framerateBits(configs, stored);

    const int storedRow = rowOfSize(stored);
    if (storedRow >= 0 && (m_nBitResolution & (1 << storedRow)))
        m_nSelResIndex = offeredIndex(m_nBitResolution, storedRow);
    for (int k = 0; k < frameRateCount(); ++k) {
        if ((m_nBitFrameRate & (1 << k)) && frameRateInterval(k) == interval) {
            m_nSelFraIndex = offeredIndex(m_nBitFrameRate, k);
            break;
        }
    }
}

// Bit k set when a configuration of that size and of the accepted media type has frame-rate row k as one of its
// two intervals.
int ClCameraSetting::framerateBits(const QList<stMEDIACONFIG>& configs, QSize size)
{
    int bits = 0;
    for (const stMEDIACONFIG& config : configs) {
        if (QSize(config.width, config.height) != size || config.mediaType != kMediaTypeMjpeg)
            continue;
        for (int k = 0; k < frameRateCount(); ++k) {
            if (frameRateInterval(k) == config.frameInterval || frameRateInterval(k) == config.frameInterval2)
                bits |= 1 << k;
        }
    }
    return bits;
}

void ClCameraSetting::slotChangeResolution()
{
    if (networkConnected() && ClDocUvcSetting::getInstance()->getProductNum() <= 0) {
        m_nBitFrameRate = m_netBitFrameRate;
        return;
    }
    m_nBitFrameRate = framerateBits(streamConfigs(), sizeOfResolution(m_strResolution));
}

// ---- applying ----------------------------------------------------------------------------------------------

void ClCameraSetting::slotRecvApplyPushButton()
{
    if (networkConnected()) {
        if (!m_strResolution.isEmpty()) {
            proxyWrite(AbsCamSetting::ID_RESOLUTION_SET, m_strResolution);
        } else if (!m_strFramerate.isEmpty()) {
            proxyWrite(AbsCamSetting::ID_FRAMERATE_SET, m_strFramerate);
            QTimer::singleShot(kReconnectDelayMs, this, [this] { emit sigReconnect(); });
        }
    }
    const QSize size = sizeOfResolution(m_strResolution);
    const long long interval = intervalOfFrameRate(m_strFramerate);
    CAM_LOG(QStringLiteral("setResolution: %1 %2").arg(m_strResolution, m_strFramerate));
    ClSetting setting;
    setting.setValue(SettingKeys::kUvcHeight.name(), size.height());
    setting.setValue(SettingKeys::kUvcWidth.name(), size.width());
    setting.setValue(SettingKeys::kUvcFrameInterval.name(), qint64(interval));
    setting.setValue(SettingKeys::kUvcMediaType.name(), kMediaTypeMjpeg);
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
    control->value = kept;
}

// A two-button switch: "enaBtn1" or "enaBtn2" sends the matching value and remembers the button (0 or 1).
void ClCameraSetting::switchClicked(const QString& button, int code, int first, int second, int* remembered)
{
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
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
    proxyWrite(AbsCamSetting::ID_NOISE_SET, mode == QLatin1String("auto") ? -1 : m_noise.value);
}

// ---- mode buttons ------------------------------------------------------------------------------------------

void ClCameraSetting::slotRecvColorModeClicked(QString button)
{
    const char* const modes[] = {"Normal", "Gray", "Negative", "Black-and-White"};
    const int i = indexOf(button, {"enaBtn1", "enaBtn2", "enaBtn3", "enaBtn4"});
    if (i >= 0)
        proxyWrite(AbsCamSetting::ID_COLOR_MODE_SET, QString::fromLatin1(modes[i]));
}

void ClCameraSetting::slotRecvSceneModeClicked(QString button)
{
    const char* const modes[] = {"Normal", "Document"};
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
    if (i >= 0)
        proxyWrite(AbsCamSetting::ID_SCENE_MODE_SET, QString::fromLatin1(modes[i]));
}

void ClCameraSetting::slotRecvPriorityModeClicked(QString button)
{
    const char* const modes[] = {"Speed Priority", "Image Quality Priority"};
    const int i = indexOf(button, {"enaBtn1", "enaBtn2"});
    if (i >= 0)
        proxyWrite(AbsCamSetting::ID_PRIORITY_MODE_SET, QString::fromLatin1(modes[i]));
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
    proxyWrite(AbsCamSetting::ID_ANTIFLICKER_SET, i == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    m_nAntiflick = i;
}

// ---- answers -----------------------------------------------------------------------------------------------

void ClCameraSetting::slotSetResponseCmd(quint32 rtn, quint32 id, quint32 res)
{
    slotResponseCmd(rtn, id, res, QVariant());
}

void ClCameraSetting::slotResponseCmd(quint32 rtn, quint32 id, quint32 res, QVariant val)
{
    Q_UNUSED(rtn)
    const QString text = val.toString();
    const bool isList = text.contains(QLatin1Char('/'));
    switch (id) {
    case AbsCamSetting::ID_FRAMERATE_GET:
        if (isList) {
            proxyRead(AbsCamSetting::ID_FRAMERATE_GET, QStringLiteral("CURRENT"));
        } else if (!text.isEmpty()) {
            if (networkConnected())
                takeNetworkFrameRate(text);
            m_bCompinit = true;
        }
        break;
    case AbsCamSetting::ID_FRAMERATE_SET:
        m_nStateReq = STATE_NONE;
        break;
    case AbsCamSetting::ID_RESOLUTION_GET:
        if (m_netListAsked && networkConnected()) {
            // The list, also of one entry: then the current resolution.
            m_netListAsked = false;
            if (text.isEmpty())
                break;
            takeNetworkResolutions(text);
            proxyRead(AbsCamSetting::ID_RESOLUTION_GET, QStringLiteral("CURRENT"));
        } else if (isList) {
            proxyRead(AbsCamSetting::ID_RESOLUTION_GET, QStringLiteral("CURRENT"));
        } else if (!text.isEmpty() && networkConnected()) {
            takeNetworkCurrentResolution(text);
            proxyRead(AbsCamSetting::ID_FRAMERATE_GET, QStringLiteral("CURRENT"));
        }
        break;
    case AbsCamSetting::ID_RESOLUTION_SET:
        if (networkConnected() && m_nStateReq == STATE_COLOR)
            proxyWrite(AbsCamSetting::ID_FRAMERATE_SET, QStringLiteral("15"));
        m_nStateReq = STATE_NONE;
        if (ClUvcModelTable::has(ClDocUvcSetting::getInstance()->getProductNum(), UVC_CLEARS_RESOLUTION))
            emit sigSetResolution(QString());
        break;
    case AbsCamSetting::ID_MODESTATE_GET:
        onModeState(res, text);
        break;
    case AbsCamSetting::ID_EXTSTATE_GET:
        onExtendedState(res, val);
        break;
    default:
        break;
    }
}

// The mode-state chain: colour, then scene. Priority and anti-flicker answers are decoded too, though the
// chain never asks for them.
void ClCameraSetting::onModeState(quint32 res, const QString& text)
{
    const bool ok = res == AbsCamSetting::RESULT_OK;
    switch (m_nStateReq) {
    case STATE_COLOR:
        m_nColormode = indexOf(text, {"Normal", "Gray", "Negative", "Black-and-White"});
        if (ok)
            proxyWrite(AbsCamSetting::ID_MODESTATE_GET, QStringLiteral("scene"));
        m_nStateReq = STATE_SCENE;
        break;
    case STATE_SCENE:
        m_nScenemode = indexOf(text, {"Normal", "Document"});
        m_nStateReq = STATE_NONE;
        m_bCompinit = true;
        break;
    case STATE_PRIORITY:
        m_nPriormode = text == QLatin1String("Speed") ? 0 : text == QLatin1String("Quality") ? 1 : 2;
        if (ok)
            proxyWrite(AbsCamSetting::ID_MODESTATE_GET, QStringLiteral("antiflicker"));
        m_nStateReq = STATE_ANTIFLICKER;
        break;
    case STATE_ANTIFLICKER:
        m_nAntiflick = indexOf(text, {"true", "false"});
        if (ok)
            proxyWrite(AbsCamSetting::ID_EXTSTATE_GET, QStringLiteral("noise"));
        m_nStateReq = STATE_COLOR;
        break;
    default:
        break;
    }
}

void ClCameraSetting::onExtendedState(quint32 res, const QVariant& val)
{
    if (m_nStateReq == STATE_COLOR && res == AbsCamSetting::RESULT_OK) {
        const QJsonObject object = val.toJsonObject();
        m_noise.value = object.value(QStringLiteral("pos")).toInt();
        m_noise.minimum = object.value(QStringLiteral("min")).toInt();
        m_noise.maximum = object.value(QStringLiteral("max")).toInt();
        m_noise.automatic = object.value(QStringLiteral("flag")).toBool() ? 1 : 0;
    }
    m_nStateReq = STATE_NONE;
    m_bCompinit = true;
}

// ---- helpers -----------------------------------------------------------------------------------------------

bool ClCameraSetting::proxyWrite(int id, const QVariant& value)
{
    return send(id, value, true);
}

bool ClCameraSetting::proxyRead(int id, const QVariant& value)
{
    return send(id, value, false);
}

bool ClCameraSetting::send(int id, const QVariant& value, bool bWrite)
{
    if (!m_pSetting)
        return false;
    ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
    if (pCgi->isDisconnect()) {
        m_waiting.clear();
        forward({id, value, bWrite});
        return true;
    }
    connect(pCgi, &ClDocCgiSetting::idle, this, &ClCameraSetting::sendWaiting, Qt::UniqueConnection);
    m_waiting.append({id, value, bWrite});
    sendWaiting();
    return true;
}

void ClCameraSetting::sendWaiting()
{
    ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
    if (pCgi->isDisconnect() || !m_pSetting) {
        m_waiting.clear();
        return;
    }
    // A request the camera has no form for goes nowhere and leaves the back end idle: the next goes at once.
    while (!pCgi->isBusy() && !m_waiting.isEmpty())
        forward(m_waiting.takeFirst());
}

void ClCameraSetting::forward(const stRequest& request)
{
    if (request.bWrite)
        m_pSetting->write(AbsCamSetting::eSETTING_ID(request.id), request.value);
    else
        m_pSetting->read(AbsCamSetting::eSETTING_ID(request.id), request.value);
}

QList<stMEDIACONFIG> ClCameraSetting::streamConfigs() const
{
    return m_configSource ? m_configSource() : ClDocUvcSetting::getInstance()->getStreamConfigList();
}

bool ClCameraSetting::networkConnected()
{
    return !ClDocCgiSetting::getInstance()->isDisconnect();
}
