// The slot layer of ClUsbDriver: requests that arrive as signals, with their failures turned into error signals.
#include "ClUsbDriver.h"

#include "ClImDrvCtrl.h"

// Returns the controller for key only when chkInitOpen gives 0, and null for any other code. Only
// UsbResult::Failure is reported, and only when reportOpenFailure is set, so other codes and
// callers that pass false return null silently.
ClImDrvCtrl* ClUsbDriver::guardedController(int key, bool reportOpenFailure)
{
    const int check = chkInitOpen(key);
    if (check == UsbResult::Failure && reportOpenFailure)
        emit sigErrorNormal(UsbResult::Failure);
    if (check != 0)
        return nullptr;
    return controller(key);
}

// Returns NotInitialised without touching *ctrl, which is why callers preset it to null. Otherwise
// any nonzero chkInitOpen code, or a missing controller, becomes UsbResult::Failure, so the
// specific open code is not passed on.
int ClUsbDriver::checkedController(int key, ClImDrvCtrl** ctrl)
{
    if (!initialised)
        return UsbResult::NotInitialised;
    *ctrl = chkInitOpen(key) == 0 ? controller(key) : nullptr;
    return *ctrl ? 0 : UsbResult::Failure;
}

// Unlike the other stream slots, there is no isStreaming check here; any nonzero result from
// startStream becomes an error signal.
void ClUsbDriver::slotStartStream(int lProductId, eKINDSTREAM kind, int lFrate, int lQuality)
{
    const int result = startStream(lProductId, kind, lFrate, lQuality);
    if (result != 0)
        emit sigErrorNormal(result);
}

void ClUsbDriver::slotStopStream(int lProductId, eKINDSTREAM kind)
{
    // Stopping a stream that is not running does nothing and reports nothing.
    if (!isStreaming(lProductId, kind))
        return;
    const int result = stopStream(lProductId, kind);
    if (result != 0)
        emit sigErrorNormal(result);
}

// When the stream is not running, lFrate is left as the caller set it, so callers should preset
// it.
void ClUsbDriver::slotGetFRate(int lProductId, eKINDSTREAM kind, qint32& lFrate)
{
    if (!isStreaming(lProductId, kind))
        return;
    // Only isStreaming is checked here, not chkInitOpen; a stream without a controller is reported
    // as Failure.
    if (ClImDrvCtrl* ctrl = controller(lProductId))
        lFrate = ctrl->getFrameRate(kind);
    else
        emit sigErrorNormal(UsbResult::Failure);
}

void ClUsbDriver::slotSetFRate(int lProductId, eKINDSTREAM kind, int lFrate)
{
    if (!isStreaming(lProductId, kind))
        return;
    if (ClImDrvCtrl* ctrl = controller(lProductId))
        ctrl->setFrameRate(lFrate, kind);
    else
        emit sigErrorNormal(UsbResult::Failure);
}

void ClUsbDriver::slotGetQuality(int lProductId, eKINDSTREAM kind, qint32& lQuality)
{
    if (!isStreaming(lProductId, kind))
        return;
    if (ClImDrvCtrl* ctrl = controller(lProductId))
        lQuality = ctrl->getQuality(kind);
    else
        emit sigErrorNormal(UsbResult::Failure);
}

void ClUsbDriver::slotSetQuality(int lProductId, eKINDSTREAM kind, int lQuality)
{
    if (!isStreaming(lProductId, kind))
        return;
    if (ClImDrvCtrl* ctrl = controller(lProductId))
        ctrl->setQuality(lQuality, kind);
    else
        emit sigErrorNormal(UsbResult::Failure);
}

// lStatus is left unset when the init/open check fails, because that return happens before any
// status is written.
void ClUsbDriver::slotCapture(int lProductId, eKINDSTREAM kind, qint32& lStatus, QVariant& qParam, eKINDRECTID lRectId)
{
    if (chkInitOpen(lProductId) != 0)
        return;
    int result;
    if (kind == KIND_STREAM_RAW) {
        QImage image;
        // qParam is passed into the capture call and is replaced by the picture only on success;
        // on failure it keeps whatever the capture left in it.
        result = captureRaw(lProductId, image, kind, qParam, lRectId);
        if (result == 0)
            qParam = image;
    } else if (kind == KIND_STREAM_JPEG) {
        QByteArray jpeg;
        result = captureJpeg(lProductId, jpeg, kind, qParam, lRectId);
        if (result == 0)
            qParam = jpeg;
    } else {
        // Any kind other than RAW or JPEG is fatal and is reported both by signal and through
        // lStatus.
        emit sigErrorFatal(UsbResult::LibraryFailure);
        lStatus = UsbResult::LibraryFailure;
        return;
    }
    // An empty capture is not treated as an error: it raises sigZeroCapture, though lStatus still
    // carries NoPicture.
    if (result == UsbResult::NoPicture)
        emit sigZeroCapture(lProductId);
    else if (result != 0)
        emit sigErrorNormal(result);
    lStatus = result;
}

void ClUsbDriver::slotGetPresenterName(int lProductId, QString& qName)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId);
    if (!ctrl)
        return;
    QVariant answer;
    // qName changes only when the command succeeds and the answer really is a string; otherwise it
    // keeps the caller's value.
    if (reportedCommand(ctrl, CameraCmd::ModelName, answer) == 0 && answer.userType() == QMetaType::QString)
        qName = answer.toString();
}

void ClUsbDriver::slotGetPresenterVersion(int lProductId, QStringList& qVerlist)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId);
    if (!ctrl)
        return;
    QVariant answer;
    if (reportedCommand(ctrl, CameraCmd::Versions, answer) == 0 && answer.userType() == QMetaType::QStringList)
        qVerlist = answer.toStringList();
}

void ClUsbDriver::slotGetPresenterList(QVariantList& qSendlist)
{
    // Appends to qSendlist without clearing it, adding the key of each controller that is a
    // ClImDrvCtrl and has its driver open.
    for (auto it = controllers.constBegin(); it != controllers.constEnd(); ++it) {
        auto* ctrl = qobject_cast<ClImDrvCtrl*>(it.value());
        if (ctrl && ctrl->IsOpenDriver())
            qSendlist.append(QVariant(it.key()));
    }
}

void ClUsbDriver::slotGetPictureRect(int lProductId, QSize& qSize)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId);
    if (!ctrl)
        return;
    // Each side is asked for separately and stays 0 on failure, with one FormatError per failed
    // side. For example, a width of 1280 and a failed height give QSize(1280, 0) and one signal.
    int sides[2] = {0, 0};
    const int commands[2] = {CameraCmd::PictureWidth, CameraCmd::PictureHeight};
    for (int i = 0; i < 2; ++i) {
        QVariant answer;
        if (ctrl->CommandPresenter(commands[i], answer) == 0 && answer.userType() == QMetaType::Int)
            sides[i] = answer.toInt();
        else
            emit sigErrorNormal(UsbResult::FormatError);
    }
    qSize = QSize(sides[0], sides[1]);
}

void ClUsbDriver::slotGetPictureSize(int lProductId, qint32& lPictSize)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId);
    if (!ctrl)
        return;
    QVariant answer;
    // lPictSize keeps the caller's value when the answer is missing or not an int.
    if (ctrl->CommandPresenter(CameraCmd::PictureBytes, answer) == 0 && answer.userType() == QMetaType::Int)
        lPictSize = answer.toInt();
    else
        emit sigErrorNormal(UsbResult::FormatError);
}

void ClUsbDriver::slotGetRectId(int lProductId, eKINDRECTID& lRectId)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId);
    if (!ctrl)
        return;
    QVariant answer;
    // The command's return code is not checked; only the answer's type is. Built-in types count as
    // a format error, and any user type is accepted.
    ctrl->CommandPresenter(CameraCmd::GetRectId, answer);
    if (answer.userType() < QMetaType::User) {
        emit sigErrorNormal(UsbResult::FormatError);
        return;
    }
    lRectId = answer.value<eKINDRECTID>();
}

void ClUsbDriver::slotSetRectId(int lProductId, eKINDRECTID lRectId)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId);
    if (!ctrl)
        return;
    QVariant area = QVariant::fromValue(lRectId);
    ctrl->CommandPresenter(CameraCmd::SetRectId, area);
}

// All camera-control slots share this path: the command code alone selects the operation, and a
// nonzero result becomes an error signal.
void ClUsbDriver::controlSlot(int key, int command)
{
    const int result = execCameraControl(key, command);
    if (result != 0)
        emit sigErrorNormal(result);
}

// This slot and those that follow differ only in name; each passes command through unchanged.
void ClUsbDriver::slotZoom(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotFocus(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotIris(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotRotate(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotPosiNega(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotColorBw(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotSlowShutter(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotImageMode(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotMicroscopeMode(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotZoomV2(int lProductId, int command)
{
    controlSlot(lProductId, command);
}
void ClUsbDriver::slotFocusV2(int lProductId, int command)
{
    controlSlot(lProductId, command);
}

void ClUsbDriver::slotStartZeroImage(qint32 lProductId, eKINDSTREAM eKind)
{
    // One flag covers every product and kind. A start while another zero-image period is active is
    // dropped until some end clears it, and an end without a start emits nothing.
    if (zeroImage)
        return;
    zeroImage = true;
    emit sigStartZeroImage(lProductId, eKind);
}

void ClUsbDriver::slotEndZeroImage(qint32 lProductId, eKINDSTREAM eKind)
{
    if (!zeroImage)
        return;
    zeroImage = false;
    emit sigEndZeroImage(lProductId, eKind);
}

void ClUsbDriver::slotSetVariantZoomV2(int lProductId, int lParam)
{
    // Passing false keeps open failures silent for both zoom-V2 helpers.
    ClImDrvCtrl* ctrl = guardedController(lProductId, false);
    if (!ctrl)
        return;
    QVariant value(lParam);
    reportedCommand(ctrl, 903, value);
}

void ClUsbDriver::slotGetZoomStatusV2(int lProductId, qint32& lParam)
{
    ClImDrvCtrl* ctrl = guardedController(lProductId, false);
    if (!ctrl)
        return;
    QVariant answer;
    // No type check is made: an answer that does not convert to an int gives 0 through toInt.
    if (reportedCommand(ctrl, 904, answer) == 0)
        lParam = answer.toInt();
}

int ClUsbDriver::slotSendImgFileInfoV2(int lProductId, int, QVariant&)
{
    ClImDrvCtrl* ctrl = nullptr;
    // Never returns 0: it returns either the controller check's code or BadCommand.
    const int check = checkedController(lProductId, &ctrl);
    // Image files are not taken through this driver: say so rather than report success.
    return check != 0 ? check : UsbResult::BadCommand;
}

int ClUsbDriver::slotSendFwFileInfoV2(int lProductId, int, QVariant& clParam)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(lProductId, &ctrl);
    if (check != 0)
        return check;
    // The command fills clParam in place. Only the first string of a non-empty string-list answer
    // is kept for slotUploadFileV2; any other answer still returns 0 and leaves the pending file
    // as it was.
    const int result = ctrl->CommandPresenter(701, clParam);
    if (result != 0)
        return result;
    if (clParam.userType() == QMetaType::QStringList && !clParam.toStringList().isEmpty())
        pendingUploadFile = clParam.toStringList().first();
    return 0;
}

int ClUsbDriver::slotUploadFileV2(int lProductId, int, QVariant& clParam)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(lProductId, &ctrl);
    if (check != 0)
        return check;
    // Needs an earlier successful slotSendFwFileInfoV2; a null string means none is pending.
    if (pendingUploadFile.isNull())
        return UsbResult::CommandFailed;
    clParam = pendingUploadFile;
    const int result = ctrl->startSendFile(this, clParam);
    // The pending file is cleared whatever startSendFile returns, so a retry must send the file
    // info again.
    pendingUploadFile = QString();
    return result;
}

int ClUsbDriver::slotGetRemoconWidget(int lProductId, QWidget** pclDestRemoconWidget)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(lProductId, &ctrl);
    if (check != 0)
        return check;
    // A null destination is allowed and still returns 0.
    if (pclDestRemoconWidget)
        *pclDestRemoconWidget = ctrl->getRemoconWidget();
    return 0;
}

int ClUsbDriver::slotGetSupportedResolutions(int lProductId, QStringList& clDestResolutions)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(lProductId, &ctrl);
    if (check != 0)
        return check;
    clDestResolutions = ctrl->getSupportedResolutions();
    return 0;
}

int ClUsbDriver::slotGetCurrentResolution(int lProductId, QString& clResolution)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(lProductId, &ctrl);
    if (check != 0)
        return check;
    clResolution = ctrl->getCurrentResolution();
    return 0;
}

int ClUsbDriver::slotSetCurrentResolution(int lProductId, QString clResolution)
{
    ClImDrvCtrl* ctrl = nullptr;
    const int check = checkedController(lProductId, &ctrl);
    if (check != 0)
        return check;
    // Turns the controller's bool into this layer's codes: 0 on success, Failure otherwise.
    return ctrl->setCurrentResolution(clResolution) ? 0 : UsbResult::Failure;
}
