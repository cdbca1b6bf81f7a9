/*
 * Presenter for the Q-3zx on protocol version 1. CommandPresenter records each command number, so
 * that every exchange made while a picture is taken goes over the picture roles. A picture comes
 * from area 1 to 3 as a whole JPEG. The model name and versions are asked from the camera. Capture
 * init and status do nothing and return 0.
 */
#include "ClPresenterQ3zx.h"

#include "ClPictCmd.h"
#include "ClUsbModelTable.h"

#include <QDataStream>

ClPresenterQ3zx::ClPresenterQ3zx(int key, QObject* parent) : ClDeviceInfo(key, parent) {}

int ClPresenterQ3zx::open()
{
    return openV1(ClUsbModelTable::keysOf({UsbPresenterKind::Q3zx}));
}

int ClPresenterQ3zx::setupEndpoint()
{
    setEndpoints(0, 1, 2, 3);
    return 0;
}

bool ClPresenterQ3zx::isPictureExchange(const ClUsbCmd&) const
{
    return currentCommand == CameraCmd::Picture;
}

int ClPresenterQ3zx::CommandPresenter(int number, QVariant& parameter)
{
    // This must be recorded before dispatch, since isPictureExchange reads it during the exchange.
    currentCommand = number;
    if (number == CameraCmd::RawBlock)
        return externalInputCmd(parameter);
    return areaModeCommand(number, parameter);
}

void ClPresenterQ3zx::chooseArea(const QVariant& parameter)
{
    int value = 0;
    if (rectIdFrom(parameter, &value)) {
        // An explicit id outside 1 to 3 becomes 1; e.g. 5 gives 1.
        rectId = (value >= 1 && value <= 3) ? value : 1;
    } else if (parameter.userType() == QMetaType::QStringList) {
        // The frame pump sends [area id, quality].
        const QStringList list = parameter.toStringList();
        bool ok = false;
        // E.g. ["2", "80"] picks area 2; a non-number or out-of-range first entry keeps the
        // previous area.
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
    ClPictCmd reply(rectId);
    const int rc = askPicture(ClPictCmd(rectId), reply, parameter);
    return rc != 0 ? rc : takeJpeg(reply.payload, parameter);
}

int ClPresenterQ3zx::getModelName(QVariant& parameter)
{
    return askModelNameV1(parameter);
}

int ClPresenterQ3zx::getVersion(QVariant& parameter)
{
    return askVersionsV1(parameter);
}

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
