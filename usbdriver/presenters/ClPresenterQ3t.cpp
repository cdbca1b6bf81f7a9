/*
 * Presenter for the Q-3t-family cameras on protocol version 1. It opens every key whose model
 * names the Q3t, V20k, V60k, V500 or GG7 presenter. Only blocks with the picture code use the
 * picture roles. Each picture asks for area 0, gets the fixed JPEG header put in front, and then
 * has its frame size written or read back.
 */
#include "ClPresenterQ3t.h"

#include "ClJpegHeader.h"
#include "ClPictCmd.h"
#include "ClUsbModelTable.h"

#include <QDataStream>

ClPresenterQ3t::ClPresenterQ3t(int key, QObject* parent) : ClDeviceInfo(key, parent) {}

int ClPresenterQ3t::open()
{
    using Kind = UsbPresenterKind;
    return openV1(ClUsbModelTable::keysOf({Kind::Q3t, Kind::V20k, Kind::V60k, Kind::V500, Kind::GG7}));
}

int ClPresenterQ3t::setupEndpoint()
{
    // The picture pair repeats the command pair, unlike the Q-3zx's 2 and 3.
    setEndpoints(0, 1, 0, 1);
    return 0;
}

bool ClPresenterQ3t::isPictureExchange(const ClUsbCmd& block) const
{
    return block.code == ClPictCmd::kCode;
}

int ClPresenterQ3t::CommandPresenter(int number, QVariant& parameter)
{
    switch (number) {
    case CameraCmd::SetRectId:
        return setRectIdCommand(parameter, 4, UsbResult::Failure);
    case CameraCmd::RawBlock:
        return externalInputCmd(parameter);
    default:
        return commonCommand(number, parameter);
    }
}

int ClPresenterQ3t::getPicture(QVariant& parameter)
{
    // These cameras take no area: area 0 is always asked for.
    rectId = 0;
    ClPictCmd reply(0);
    const int rc = askPicture(ClPictCmd(0), reply, parameter);
    if (rc != 0)
        return rc;
    QByteArray jpeg = pictureBuffers.take(kJpegHeaderSize + reply.payload.size());
    ClJpegHeader::withHeader(reply.payload, &jpeg);
    QSize size(static_cast<int>(reply.param1), static_cast<int>(reply.param2));
    // A size the frame header cannot carry is treated as no size: the header's own is kept.
    const bool sizeGiven = ClJpegHeader::isWritableSize(reply.param1, reply.param2);
    // Each side must be 1 to 65535 to be written; e.g. a reply width of 0 keeps the header's own
    // size.
    const bool ok = sizeGiven ? changeJpegHeader(jpeg, size) : analyJpegHeader(jpeg, size);
    pictureBuffers.keep(jpeg);
    if (!ok)
        return UsbResult::FormatError;
    notePicture(jpeg, size);
    parameter = jpeg;
    return 0;
}

int ClPresenterQ3t::getModelName(QVariant& parameter)
{
    parameter = ClUsbModelTable::nameOf(UsbPresenterKind::Q3t);
    return 0;
}

int ClPresenterQ3t::getVersion(QVariant& parameter)
{
    parameter = QStringList();
    return 0;
}

int ClPresenterQ3t::externalInputCmd(QVariant& parameter)
{
    return execRawBlock(parameter);
}
