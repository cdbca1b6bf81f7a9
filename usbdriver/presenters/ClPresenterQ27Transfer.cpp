// Transfer routing of the Q-27 presenter: which pipe pair carries each exchange, and the version 2 picture
// chunks and stream transfers.
#include "ClPresenterQ27.h"

#include "ClTransferHeadV2.h"
#include "ClUsbCmd.h"
#include "ClUsbCmdV2.h"
#include "stReadDescriptor.h"

#include <QSize>

#include <climits>
#include <cstring>

namespace {
// Version 1 picture records are capped at 32 bytes.
constexpr int kV1Record = 32;
}

eENDPOINT* ClPresenterQ27::outRole() const
{
    // Picture commands use the second pipe pair. Command 610 sends on the picture output but reads
    // on the command input, 611 does the reverse, and 612 uses the picture pipes both ways. An
    // upload (702) follows uploadKind: a 700 upload stays on the picture pipes.
    switch (currentCommand) {
    case 100:
    case 600:
    case 610:
    case 612:
    case 700:
        return pictOutEndpoint.get();
    case 702:
        return uploadKind == 700 ? pictOutEndpoint.get() : cmdOutEndpoint.get();
    default:
        return cmdOutEndpoint.get();
    }
}

eENDPOINT* ClPresenterQ27::inRole() const
{
    // Mirrors outRole for the input side; only the cases 610 and 611 differ between the two.
    switch (currentCommand) {
    case 100:
    case 600:
    case 611:
    case 612:
    case 700:
        return pictInEndpoint.get();
    case 702:
        return uploadKind == 700 ? pictInEndpoint.get() : cmdInEndpoint.get();
    default:
        return cmdInEndpoint.get();
    }
}

int ClPresenterQ27::reqCommand(eENDPOINT* role, QVariant& bytes)
{
    return ClDeviceInfo::reqCommand(role, bytes);
}

int ClPresenterQ27::resCommand(eENDPOINT* role, QVariant& size)
{
    return ClDeviceInfo::resCommand(role, size);
}

int ClPresenterQ27::reqPicture(eENDPOINT* role, QVariant& bytes)
{
    // Picture, version 2 picture and stream requests are all sent like any command; only the pipe
    // chosen by outRole differs.
    return reqCommand(role, bytes);
}

int ClPresenterQ27::reqPictureV2(eENDPOINT* role, QVariant& bytes)
{
    return reqCommand(role, bytes);
}

int ClPresenterQ27::reqStreamV2(eENDPOINT* role, QVariant& bytes)
{
    return reqCommand(role, bytes);
}

int ClPresenterQ27::resPicture(eENDPOINT* role, QVariant& size)
{
    return ClDeviceInfo::resPicture(role, size);
}

bool ClPresenterQ27::analyJpegHeader(QByteArray data, QSize& size)
{
    // An empty buffer is refused here, before the base parser sees it.
    if (data.isEmpty())
        return false;
    return ClDeviceInfo::analyJpegHeader(data, size);
}

qint64 ClPresenterQ27::writeData(const char* data, qint64 length)
{
    // A closed device, an empty write and lengths past INT_MAX are refused, because the bytes are
    // copied into a QByteArray whose size is an int.
    if (!isOpen() || length < 1 || length > INT_MAX)
        return UsbResult::Failure;
    QVariant bytes(QByteArray(data, static_cast<int>(length)));
    int rc;
    // The cases differ only in which request method is called; outRole chooses the pipe for every
    // case.
    switch (currentCommand) {
    case 100:
        rc = reqPicture(outRole(), bytes);
        break;
    case 600:
        rc = reqPictureV2(outRole(), bytes);
        break;
    case 610:
        rc = reqStreamV2(outRole(), bytes);
        break;
    default:
        rc = reqCommand(outRole(), bytes);
        break;
    }
    return transferOutcome(rc);
}

qint64 ClPresenterQ27::readData(char* data, qint64 length)
{
    stReadDescriptor* descriptor = readDescriptor(data, length);
    if (!descriptor)
        return UsbResult::Failure;
    int rc;
    switch (currentCommand) {
    case 100:
        // Commands 100, 600 and 611 need a payload array to receive the picture and fail without
        // one. Command 612 fills only the record.
        rc = descriptor->payload ? readPictureV1(inRole(), descriptor) : UsbResult::Failure;
        break;
    case 600: {
        rc = UsbResult::Failure;
        if (!descriptor->payload)
            break;
        QVariant parameter(static_cast<int>(descriptor->size));
        rc = resPictureV2(inRole(), parameter);
        if (rc >= 0) {
            // The record receives the head of the first reply, and the payload receives the
            // assembled picture.
            placeRecord(descriptor, lastHead);
            const QVariantList list = parameter.toList();
            if (list.size() == 2)
                *descriptor->payload = list.at(1).toByteArray();
        }
        break;
    }
    case 611:
        rc = descriptor->payload ? readStreamRecord(inRole(), descriptor) : UsbResult::Failure;
        break;
    case 612:
        rc = readStreamRecord(inRole(), descriptor);
        break;
    default:
        rc = readCommandRecord(inRole(), descriptor);
        break;
    }
    return transferOutcome(rc);
}

void ClPresenterQ27::placeRecord(stReadDescriptor* descriptor, const QByteArray& reply)
{
    // The record becomes the reply alone: bytes the reply does not reach read 0, never the request's image.
    const int capacity = static_cast<int>(descriptor->size);
    // Example: a 32-byte record and a 20-byte reply copy 20 bytes, zero the last 12 and set the
    // size to 20.
    const int n = qMin(capacity, reply.size());
    if (n > 0)
        std::memcpy(descriptor->record, reply.constData(), static_cast<size_t>(n));
    std::memset(descriptor->record + n, 0, static_cast<size_t>(capacity - n));
    descriptor->size = static_cast<quint32>(n);
}

int ClPresenterQ27::readCommandRecord(eENDPOINT* role, stReadDescriptor* descriptor)
{
    QVariant parameter(static_cast<int>(descriptor->size));
    const int rc = resCommand(role, parameter);
    // Zero or an error leaves the record untouched.
    if (rc <= 0)
        return rc;
    placeRecord(descriptor, parameter.toByteArray());
    return rc;
}

int ClPresenterQ27::readPictureV1(eENDPOINT* role, stReadDescriptor* descriptor)
{
    // The block starts as the request image held in the record, at most 32 bytes of it.
    const int capacity = qMin(static_cast<int>(descriptor->size), kV1Record);
    ClUsbCmd block(reinterpret_cast<const char*>(descriptor->record), capacity);
    QVariant parameter(capacity);
    const int rc = resPicture(role, parameter);
    if (rc < 0)
        return rc;
    if (rc == 0) {
        // No picture: the camera's reply block says why.
        const QByteArray reply = parameter.toByteArray();
        block = ClUsbCmd(reply.constData(), reply.size());
    } else {
        const QVariantList list = parameter.toList();
        if (list.size() >= 2) {
            const QSize size = list.at(0).toSize();
            // When there is a picture, its width and height go into param1 and param2 of the
            // request image, and the picture into the payload.
            block.param1 = static_cast<quint32>(size.width());
            block.param2 = static_cast<quint32>(size.height());
            *descriptor->payload = list.at(1).toByteArray();
        }
    }
    placeRecord(descriptor, block.toBlock().left(capacity));
    return rc;
}

int ClPresenterQ27::readStreamRecord(eENDPOINT* role, stReadDescriptor* descriptor)
{
    QVariant parameter(static_cast<int>(descriptor->size));
    const int rc = resStreamV2(role, parameter);
    if (rc < 0)
        return rc;
    placeRecord(descriptor, lastHead);
    // Only command 611 stores frames in the payload; 612 keeps only the head record.
    if (currentCommand == 611) {
        if (lastWasCommandReply)
            qDebug("not stream data : ather thread rect id");
        else
            *descriptor->payload = parameter.toList().value(1).toByteArray();
    }
    return rc;
}

int ClPresenterQ27::readRest(eENDPOINT* role, qint64 size, int piece, char* buffer, QByteArray* out, qint64 have)
{
    while (have < size) {
        // Each read asks for at most one piece and never past the size, and a longer read adds
        // only the bytes that were asked for. Example: with size 300,000, have 262,144 and piece
        // 262,144, one read asks for 37,856.
        const int want = static_cast<int>(qMin<qint64>(size - have, piece));
        const int got = transferWithRetries(role, false, buffer, static_cast<unsigned int>(want));
        if (got < 0)
            return got;
        out->append(buffer, qMin(got, want));
        have += qMin(got, want);
    }
    return 0;
}
