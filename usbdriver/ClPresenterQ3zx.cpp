/*
 * Serves the protocol version 1 presenter for two camera keys. CommandPresenter records each
 * command number before acting, and isPictureExchange reads that record, so picture blocks travel
 * on the second pipe pair and all others on the first. Area choice, mode settings and raw blocks
 * are handled here, and everything else goes to commonCommand. Each query writes its request block
 * to this device through a QDataStream and reads the reply back on the same stream.
 */
#include "ClPresenterQ3zx.h"

#include "ClCameraCmds.h"
#include "ClModelNameCmd.h"
#include "ClModelVerCmd.h"
#include "ClPictCmd.h"

#include <QDataStream>

ClPresenterQ3zx::ClPresenterQ3zx(int key, QObject* parent) : ClDeviceInfo(key, parent)
{
}

int ClPresenterQ3zx::open()
{
    return openV1({0x09A10015, 0x09A10019});
}

int ClPresenterQ3zx::setupEndpoint()
{
    // Roles 0 and 1, the first bulk pair, carry commands; roles 2 and 3, the second pair, carry
    // pictures.
    setEndpoints(0, 1, 2, 3);
    return 0;
}

bool ClPresenterQ3zx::isPictureExchange(const ClUsbCmd&) const
{
    return currentCommand == CameraCmd::Picture;
}

int ClPresenterQ3zx::CommandPresenter(int number, QVariant& parameter)
{
    // Recorded first because isPictureExchange reads it during the transfers below, whatever block
    // is passed.
    currentCommand = number;
    switch (number) {
    case CameraCmd::SetRectId: {
        int value = 0;
        // An id outside 1 to 3, or a parameter that holds no id, fails and keeps the previous
        // rectId.
        if (!rectIdFrom(parameter, &value) || value < 1 || value > 3)
            return UsbResult::BadCommand;
        rectId = value;
        return 0;
    }
    case CameraCmd::Rotation:
    case CameraCmd::PosiNega:
    case CameraCmd::ColorBW:
    case CameraCmd::SlowShutter:
    case CameraCmd::ImageMode:
    case CameraCmd::MicroscopeMode:
        return execModeCommand(number, parameter);
    case CameraCmd::RawBlock:
        return externalInputCmd(parameter);
    default:
        return commonCommand(number, parameter);
    }
}

int ClPresenterQ3zx::execModeCommand(int number, const QVariant& parameter)
{
    // A null parameter is rejected; any other value goes through toInt, so a non-numeric one
    // becomes 0. The default branch takes MicroscopeMode, the only other number CommandPresenter
    // routes here.
    if (parameter.isNull())
        return UsbResult::BadCommand;
    const int value = parameter.toInt();
    switch (number) {
    case CameraCmd::Rotation: {
        ClRotationCmd cmd(value);
        return execCommand(cmd);
    }
    case CameraCmd::PosiNega: {
        ClPosiNegaCmd cmd(value);
        return execCommand(cmd);
    }
    case CameraCmd::ColorBW: {
        ClColorBWCmd cmd(value);
        return execCommand(cmd);
    }
    case CameraCmd::SlowShutter: {
        ClSlowShutterCmd cmd(value);
        return execCommand(cmd);
    }
    case CameraCmd::ImageMode: {
        ClImageModeCmd cmd(value);
        return execCommand(cmd);
    }
    default: {
        ClMicroscopeModeCmd cmd(value);
        return execCommand(cmd);
    }
    }
}

// An id parameter outside 1 to 3 falls back to 1. A string list such as ["2", "80"] picks area 2,
// and a bad first entry keeps rectId. Any other parameter only replaces a zero rectId with 1.
void ClPresenterQ3zx::chooseArea(const QVariant& parameter)
{
    int value = 0;
    if (rectIdFrom(parameter, &value)) {
        rectId = (value >= 1 && value <= 3) ? value : 1;
    } else if (parameter.userType() == QMetaType::QStringList) {
        // The frame pump sends [area id, quality].
        const QStringList list = parameter.toStringList();
        bool ok = false;
        const int area = list.isEmpty() ? 0 : list.first().toInt(&ok, 10);
        if (ok && area >= 1 && area <= 3)
            rectId = area;
    } else if (rectId == 0) {
        rectId = 1;
    }
}

int ClPresenterQ3zx::getPicture(QVariant& parameter)
{
    chooseArea(parameter);
    QDataStream stream(this);
    stream << ClPictCmd(rectId);
    ClPictCmd reply(rectId);
    stream >> reply;
    if (stream.status() != QDataStream::Ok) {
        parameter = QVariant();
        return UsbResult::PictureFailed;
    }
    // A zero-length reply means no picture; a JPEG header that analyJpegHeader cannot read leaves
    // parameter unchanged and gives FormatError.
    if (reply.length == 0) {
        parameter = QVariant();
        return UsbResult::NoPicture;
    }
    QSize size;
    if (!analyJpegHeader(reply.payload, size))
        return UsbResult::FormatError;
    notePicture(reply.payload, size);
    parameter = reply.payload;
    return 0;
}

int ClPresenterQ3zx::getModelName(QVariant& parameter)
{
    QDataStream stream(this);
    stream << ClModelNameCmd();
    ClModelNameCmd reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = reply.name;
    return 0;
}

int ClPresenterQ3zx::getVersion(QVariant& parameter)
{
    static const char* const prefixes[] = {"Camera Head ", "Camera Main ", "Camera Engine "};
    QStringList texts;
    QDataStream stream(this);
    // One stream serves all three parts, and the first failure returns without touching parameter.
    for (int part = 0; part < 3; ++part) {
        stream << ClModelVerCmd(part);
        ClModelVerCmd reply(part);
        stream >> reply;
        if (stream.status() != QDataStream::Ok)
            return UsbResult::CommandFailed;
        texts << QString::fromLatin1(prefixes[part]) + reply.version;
    }
    parameter = texts;
    return 0;
}

// Both capture calls succeed without any transfer.
int ClPresenterQ3zx::execCaptureInit()
{
    return 0;
}

int ClPresenterQ3zx::getCaptureStatus(QVariant&)
{
    return 0;
}

int ClPresenterQ3zx::externalInputCmd(QVariant& parameter)
{
    return execRawBlock(parameter);
}
