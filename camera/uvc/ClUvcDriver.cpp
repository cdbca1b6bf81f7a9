/*
 * Drives one UVC camera on Linux. searchDevice checks that the current camera matches the device
 * path, opens a port on its node, builds the shared UVCCameraControl and lists its stream configs.
 * After that, ensureCamera can lazily create a QCamera on that node, whose frames pass through the
 * frame surface. commandPresenter looks a presenter code up in the command table and runs it on
 * the control object. Step commands start a repeating timer that replays the last code, and every
 * new command stops that timer first. The control pointer is held under a mutex, so tunnel
 * requests keep a copy alive while they run.
 */
#include "ClUvcDriver.h"

#include "AbsUvcCameraSource.h"
#include "CamLogLine.h"
#include "ClFrameVideoSurface.h"
#include "ClUvcCommand.h"
#include "ClUvcExposure.h"
#include "ClUvcModelTable.h"
#include "ClUvcTunnel.h"
#include "V4l2UvcPort.h"

#include <QCameraImageCapture>
#include <QDebug>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <cmath>
#include <limits>
#include <linux/videodev2.h>

namespace {

// Integer part of a float read, held inside the range of long.
long truncToLong(float value)
{
    // NaN gives 0; infinities and values beyond long clamp to its limits. 3.9 gives 3 and -3.9
    // gives -3.
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(static_cast<double>(value));
    if (t >= static_cast<double>(std::numeric_limits<long>::max()))
        return std::numeric_limits<long>::max();
    if (t <= static_cast<double>(std::numeric_limits<long>::min()))
        return std::numeric_limits<long>::min();
    return static_cast<long>(t);
}

// Keeps only the low 16 bits as two's complement: 65535 gives -1, and 70000 (0x11170) gives 0x1170
// = 4464.
int32_t signed16(int32_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

} // namespace

// The surface and timer have no Qt parent; the destructor deletes them itself.
ClUvcDriver::ClUvcDriver(unsigned short vendor, unsigned short product, QObject* parent)
    : QObject(parent)
    , m_frameSurface(new ClFrameVideoSurface(nullptr))
    , m_vendorId(vendor)
    , m_productId(product)
    , m_streamSize(-1, -1)
    , m_repeatTimer(new QTimer(nullptr))
    , m_portOpener([](const QString& node) { return std::shared_ptr<AbsUvcCameraPort>(V4l2UvcPort::open(node)); })
{
    // Registration lets these types travel through queued connections between threads.
    qRegisterMetaType<ClAvImage>("ClAvImage");
    qRegisterMetaType<QCamera::State>("QCamera::State");
    // Repeating, so a step command keeps firing slotTimeout until commandPresenter stops the
    // timer.
    m_repeatTimer->setSingleShot(false);
    connect(m_repeatTimer, &QTimer::timeout, this, &ClUvcDriver::slotTimeout);
}

ClUvcDriver::~ClUvcDriver()
{
    // The camera, whose viewfinder is m_frameSurface, is deleted here, before the surface is
    // deleted below.
    releaseCapture();
    delete m_repeatTimer;
    setControl(nullptr);
    m_streamConfigs.clear();
    delete m_frameSurface;
}

void ClUvcDriver::setTimings(int fastStepMs, int slowStepMs, int autoPauseMs)
{
    m_fastStepMs = fastStepMs;
    m_slowStepMs = slowStepMs;
    m_autoPauseMs = autoPauseMs;
}

std::shared_ptr<UVCCameraControl> ClUvcDriver::cameraControl() const
{
    // Hands out a copy under the lock, so a caller on another thread keeps the object alive while
    // using it.
    std::lock_guard<std::mutex> lock(m_controlMutex);
    return m_control;
}

void ClUvcDriver::setControl(std::shared_ptr<UVCCameraControl> control)
{
    std::shared_ptr<UVCCameraControl> old;
    {
        std::lock_guard<std::mutex> lock(m_controlMutex);
        // The previous object is moved out under the lock, so it is released after the lock is
        // gone.
        old = std::move(m_control);
        m_control = std::move(control);
    }
    // The old object goes here, or when the last tunnel request using it ends.
}

QString ClUvcDriver::nodeOfCameraId(const QString& id)
{
    // "/dev/video2:09a10022" gives "/dev/video2"; an id with no colon, or only one at position 0,
    // is returned whole.
    const int colon = id.lastIndexOf(QLatin1Char(':'));
    return colon > 0 ? id.left(colon) : id;
}

void ClUvcDriver::releaseCapture()
{
    delete m_stillCapture;
    m_stillCapture = nullptr;
    if (m_camera) {
        disconnect(m_camera, QOverload<QCamera::Error>::of(&QCamera::error), this, &ClUvcDriver::displayCameraError);
        disconnect(m_camera, &QCamera::stateChanged, this, &ClUvcDriver::updateCameraState);
        delete m_camera;
        m_camera = nullptr;
    }
}

bool ClUvcDriver::searchDevice()
{
    // Each search starts with no QCamera, so ensureCamera builds a fresh one for the node found
    // here.
    releaseCapture();
    UvcCurrentCamera cam;
    // Only a current camera whose connection state is 2 (connected) is accepted.
    if (!m_cameraSource || !m_cameraSource->currentCamera(&cam) || cam.connectionState != 2)
        return false;
    QString id = cam.id;
    id.remove(QStringLiteral("@device:pnp:"));
    // The id, without its "@device:pnp:" part, must equal the path given by setDevicePath.
    if (id != m_devicePath || !cam.hasCameraInfo)
        return false;

    const QString name = cam.deviceName;
    // The last 8 characters of the device name are the USB ids: "...09a10022" gives vendor 0x09a1
    // and product 0x0022. They are only logged here.
    const uint vendor = name.mid(qMax(0, name.size() - 8), 4).toUInt(nullptr, 16);
    const uint product = name.right(4).toUInt(nullptr, 16);
    CAM_LOG(QStringLiteral("%1 vendor %2 product %3")
                .arg(camLogText(id))
                .arg(vendor, 4, 16, QLatin1Char('0'))
                .arg(product, 4, 16, QLatin1Char('0')));

    const QString node = nodeOfCameraId(id);
    std::shared_ptr<AbsUvcCameraPort> port = m_portOpener ? m_portOpener(node) : nullptr;
    // When the port cannot be opened, any earlier control object is dropped, and later commands
    // return false.
    if (!port) {
        CAM_LOG(QStringLiteral("g_pclUVCCameraControl is nil"));
        setControl(nullptr);
        return false;
    }
    auto control = std::make_shared<UVCCameraControl>(port, 0);
    setControl(control);
    m_node = node;

    // Opening leaves automatic white balance and exposure on and automatic focus off.
    control->setAutoWhiteBalance(true);
    control->setAutoExposure(true);
    control->setAutoFocus(false);

    m_streamConfigs = streamConfigsOf(port->streamFormats());
    return true;
}

QList<stMEDIACONFIG> ClUvcDriver::streamConfigsOf(const QList<UvcStreamFormat>& formats)
{
    // Motion-JPEG when the camera offers it, otherwise its first format. Per frame size, its intervals two to an
    // entry, so that every one appears; a size without intervals has one entry with none.
    const UvcStreamFormat* chosen = formats.isEmpty() ? nullptr : &formats.first();
    for (const UvcStreamFormat& f : formats) {
        if (f.fourcc == V4L2_PIX_FMT_MJPEG) {
            chosen = &f;
            break;
        }
    }
    QList<stMEDIACONFIG> configs;
    if (!chosen)
        return configs;
    // A non-MJPEG format is listed with MEDIATYPE_UNKNOWN; an empty format list gives no configs.
    const eMEDIATYPE type = chosen->fourcc == V4L2_PIX_FMT_MJPEG ? MEDIATYPE_MJPEG : MEDIATYPE_UNKNOWN;
    for (int i = 0; i < chosen->sizes.size(); ++i) {
        const QSize& s = chosen->sizes[i];
        const QList<long long> intervals = chosen->intervals.value(i);
        if (intervals.isEmpty())
            configs.append(stMEDIACONFIG{type, s.height(), s.width(), 0, 0});
        // Intervals {333333, 666666, 1000000} give two entries: (333333, 666666) and (1000000, 0),
        // since value past the end is 0.
        for (int k = 0; k < intervals.size(); k += 2)
            configs.append(stMEDIACONFIG{type, s.height(), s.width(), intervals[k], intervals.value(k + 1)});
    }
    return configs;
}

bool ClUvcDriver::ensureCamera()
{
    // Idempotent: once built, the camera is reused until releaseCapture.
    if (m_camera)
        return true;
    // Needs a successful searchDevice, which sets both the control and the node.
    if (!cameraControl() || m_node.isEmpty())
        return false;
    m_camera = new QCamera(m_node.toUtf8());
    m_stillCapture = new QCameraImageCapture(m_camera);
    connect(m_camera, QOverload<QCamera::Error>::of(&QCamera::error), this, &ClUvcDriver::displayCameraError);
    connect(m_camera, &QCamera::stateChanged, this, &ClUvcDriver::updateCameraState);
    m_camera->setViewfinder(m_frameSurface);
    return true;
}

bool ClUvcDriver::startCapture()
{
    if (!ensureCamera())
        return false;
    // UniqueConnection keeps repeated starts from delivering each frame twice.
    connect(m_frameSurface, &ClFrameVideoSurface::sigReceiveFrame, this, &ClUvcDriver::slotReceiveFrame,
            Qt::UniqueConnection);
    m_camera->start();
    return true;
}

void ClUvcDriver::stopCapture()
{
    if (!m_camera)
        return;
    // Disconnects the frame signal, unlike pauseCapture, which only stops the camera and leaves
    // frame delivery wired.
    disconnect(m_frameSurface, &ClFrameVideoSurface::sigReceiveFrame, this, &ClUvcDriver::slotReceiveFrame);
    m_camera->stop();
}

void ClUvcDriver::pauseCapture()
{
    if (m_camera)
        m_camera->stop();
}

void ClUvcDriver::restartCapture()
{
    if (!ensureCamera())
        return;
    m_camera->start();
    // Applies the size stored by setStreamConfig to still capture; before any call, that size is
    // (-1, -1).
    QImageEncoderSettings settings = m_stillCapture->encodingSettings();
    settings.setResolution(m_streamSize);
    m_stillCapture->setEncodingSettings(settings);
}

bool ClUvcDriver::startView(QLabel*, QRect)
{
    // The label and rectangle are ignored.
    return startCapture();
}

void ClUvcDriver::stopView()
{
    stopCapture();
}

// These accept their arguments and do nothing in this driver.
void ClUvcDriver::stillCapture(bool) {}
void ClUvcDriver::setVideoWindowRect(QRect) {}
void ClUvcDriver::showProperty(QWidget*) {}
void ClUvcDriver::getCameraControllConfig() {}
void ClUvcDriver::displayCameraError() {}
void ClUvcDriver::updateCameraState(QCamera::State) {}

void ClUvcDriver::setDevicePath(QString path)
{
    m_devicePath = path;
}

QList<stMEDIACONFIG> ClUvcDriver::getStreamConfigList() const
{
    return m_streamConfigs;
}

bool ClUvcDriver::setStreamConfig(eMEDIATYPE type, QSize size, long long frameInterval)
{
    // Only stores the choice, which restartCapture later applies; always returns true.
    m_streamType = type;
    m_streamSize = size;
    m_frameInterval = frameInterval;
    return true;
}

void ClUvcDriver::slotReceiveFrame(ClAvImage frame)
{
    if (frame.image.size() == m_streamSize) {
        emit sigImage(frame.image, frame.framePeriod);
        return;
    }
    if (m_stillCapture && m_stillCapture->encodingSettings().resolution() != m_streamSize) {
        QImageEncoderSettings settings = m_stillCapture->encodingSettings();
        settings.setResolution(m_streamSize);
        m_stillCapture->setEncodingSettings(settings);
    }
}

void ClUvcDriver::slotTimeout()
{
    // Replays the last code with no pointers, which is all runStep needs; commandPresenter stops
    // the timer, and runStep restarts it if the step succeeds.
    commandPresenter(m_lastCommandCode, nullptr, nullptr, nullptr);
}

int ClUvcDriver::calcExposure(int time)
{
    return ClUvcExposure::exponentOfTime(time);
}

bool ClUvcDriver::commandPresenter(int code, long* value, bool* flag, stCOMMANDCONFIG* range)
{
    Q_UNUSED(flag);
    // Any new command, Stop included, ends a running step first.
    m_repeatTimer->stop();
    m_lastCommandCode = code;
    const std::shared_ptr<UVCCameraControl> ctl = cameraControl();
    if (!ctl)
        return false;
    const ClUvcCommand* cmd = ClUvcCommand::find(code);
    bool early = false;
    const bool ok = cmd ? execute(*ctl, *cmd, value, range, &early) : false;
    // Reads *range whether or not this command filled it. A flat range, e.g. min 0 and max 0,
    // turns *value into -1 unless the command ended early.
    if (!early && value && range && range->minimum == range->maximum)
        *value = -1;
    return ok;
}

bool ClUvcDriver::execute(UVCCameraControl& ctl, const ClUvcCommand& cmd, long* value, stCOMMANDCONFIG* range,
                          bool* early)
{
    switch (cmd.kind) {
    case ClUvcCommand::StepUp:
    case ClUvcCommand::StepDown:
        return runStep(ctl, cmd, early);
    // The timer is already stopped by commandPresenter, so nothing is left to do.
    case ClUvcCommand::Stop:
        return false;
    case ClUvcCommand::Get:
        return runGet(ctl, cmd, value, range);
    case ClUvcCommand::Set:
        if (!value)
            return false;
        // The automatic mode goes off first, so the manual value is not overridden.
        if (cmd.automatic != ClUvcCommand::NoAuto)
            setAutomatic(ctl, cmd.automatic, false);
        return ctl.setValue(static_cast<float>(*value), cmd.row);
    case ClUvcCommand::SetDefault: {
        // The stored step position becomes the default, so later steps continue from there.
        float& pos = stepPosition(cmd.axis);
        pos = static_cast<float>(readRange(ctl, cmd.row).def);
        return ctl.setValue(pos, cmd.row);
    }
    case ClUvcCommand::OneShotAuto:
        setAutomatic(ctl, cmd.automatic, false);
        // Blocks the calling thread for the pause between turning the mode off and back on; the
        // result is that of turning it on.
        QThread::msleep(static_cast<unsigned long>(m_autoPauseMs));
        return setAutomatic(ctl, cmd.automatic, true);
    case ClUvcCommand::ToggleRoll:
        return ctl.setValue(truncToLong(ctl.getValue(cmd.row)) == 1 ? 0.0f : 1.0f, cmd.row);
    case ClUvcCommand::SetInRange: {
        if (!value)
            return false;
        const UvcControlRange r = readRange(ctl, cmd.row);
        // A value outside the range, e.g. 5 with range 0..3, is not sent; early keeps *value from
        // being turned into -1.
        if (*value < r.min || *value > r.max) {
            *early = true;
            return false;
        }
        return ctl.setValue(static_cast<float>(*value), cmd.row);
    }
    case ClUvcCommand::GetExposure:
        return runGetExposure(ctl, value, range);
    case ClUvcCommand::SetExposure:
        if (!value)
            return false;
        setAutomatic(ctl, ClUvcCommand::AutoExposure, false);
        // The caller gives an exponent, which is converted to an exposure time before it is sent.
        return ctl.setValue(static_cast<float>(ClUvcExposure::timeOfExponent(*value)), cmd.row);
    case ClUvcCommand::GetPriority:
        if (value) {
            // The HJ-5 answers -1, whatever the camera says.
            const bool hj5 = m_devicePath.contains(ClUvcModelTable::idText(UvcProduct::HJ5));
            *value = hj5 ? -1 : (ctl.getAutoExposurePriority() ? 1 : 0);
        }
        // Like every read here, returns false after filling *value.
        return false;
    case ClUvcCommand::SetPriority:
        return value && ctl.setAutoExposurePriority(*value == 1);
    }
    return false;
}

bool ClUvcDriver::runStep(UVCCameraControl& ctl, const ClUvcCommand& cmd, bool* early)
{
    // The position is kept per axis in the driver, not read back from the camera; only the range
    // comes from the camera.
    float& pos = stepPosition(cmd.axis);
    const UvcControlRange r = readRange(ctl, cmd.row);
    const bool up = cmd.kind == ClUvcCommand::StepUp;
    // At a limit nothing is sent: with a zoom range of 100..500 and position 500, step up ends
    // early.
    if (up ? !(pos < r.max) : !(pos > r.min)) {
        *early = true;
        return false;
    }
    pos += up ? 1.0f : -1.0f;
    if (!ctl.setValue(pos, cmd.row))
        return false; // a refused step does not repeat
    // The repeat period comes from setTimings: the fast period for zoom and focus, the slow one
    // for brightness.
    m_repeatTimer->start(cmd.interval == ClUvcCommand::Slow ? m_slowStepMs : m_fastStepMs);
    return true;
}

bool ClUvcDriver::runGet(UVCCameraControl& ctl, const ClUvcCommand& cmd, long* value, stCOMMANDCONFIG* range)
{
    if (!value || !range)
        return false;
    long v = truncToLong(ctl.getValue(cmd.row));
    // A raw brightness of 0xFFF6 (65526) is reported as -10.
    if (ClUvcCommand::isSigned(cmd.row))
        v = signed16(static_cast<int32_t>(v));
    *value = v;
    const UvcControlRange r = readRange(ctl, cmd.row);
    range->minimum = r.min;
    range->maximum = r.max;
    // The step comes from the table entry, not from the camera.
    range->step = cmd.step;
    range->defaultValue = r.def;
    return false;
}

bool ClUvcDriver::runGetExposure(UVCCameraControl& ctl, long* value, stCOMMANDCONFIG* range)
{
    if (!value || !range)
        return false;
    const long t = truncToLong(ctl.getExposure());
    // The exposure time is clamped to int before it becomes an exponent; the range ends and the
    // default are converted the same way.
    const int v = calcExposure(
        static_cast<int>(qBound<long>(std::numeric_limits<int>::min(), t, std::numeric_limits<int>::max())));
    const UvcControlRange r = ctl.getRangeExposure();
    range->minimum = calcExposure(r.min);
    range->maximum = calcExposure(r.max);
    range->step = 1;
    range->defaultValue = calcExposure(r.def);
    *value = (v < range->minimum || v > range->maximum) ? static_cast<long>(range->defaultValue) : v;
    return false;
}

UvcControlRange ClUvcDriver::readRange(UVCCameraControl& ctl, UvcControlRow row)
{
    UvcControlRange r = ctl.getRange(row);
    // All four fields are reinterpreted: min 0x8000 becomes -32768, and max 0x7FFF stays 32767.
    if (ClUvcCommand::isSigned(row)) {
        r.cur = signed16(r.cur);
        r.min = signed16(r.min);
        r.max = signed16(r.max);
        r.def = signed16(r.def);
    }
    return r;
}

bool ClUvcDriver::setAutomatic(UVCCameraControl& ctl, int automatic, bool on)
{
    switch (automatic) {
    case ClUvcCommand::AutoFocus:
        return ctl.setAutoFocus(on);
    case ClUvcCommand::AutoWhiteBalance:
        return ctl.setAutoWhiteBalance(on);
    case ClUvcCommand::AutoExposure:
        return ctl.setAutoExposure(on);
    // NoAuto and any other value send nothing and give false.
    default:
        return false;
    }
}

float& ClUvcDriver::stepPosition(int axis)
{
    switch (axis) {
    case ClUvcCommand::ZoomAxis:
        return m_zoomPosition;
    case ClUvcCommand::FocusAxis:
        return m_focusPosition;
    // Any other axis, NoAxis included, gets the brightness position.
    default:
        return m_brightnessPosition;
    }
}

bool ClUvcDriver::requestExtension(const QString& text)
{
    // The copy keeps the control object alive for this request, whatever happens to the driver meanwhile.
    const std::shared_ptr<UVCCameraControl> ctl = cameraControl();
    return ctl && ClUvcTunnel::send(*ctl, text);
}

// Same lifetime guard as requestExtension; false with no control object or when the tunnel fetch
// fails.
bool ClUvcDriver::resultExtension(QString& text)
{
    const std::shared_ptr<UVCCameraControl> ctl = cameraControl();
    return ctl && ClUvcTunnel::fetch(*ctl, text);
}
