// Still pictures (protocol versions 1 and 2) and the version 2 picture stream of the Q-27 presenter.
#include "ClPresenterQ27.h"

#include "ClPictCmd.h"
#include "ClPictCmdV2.h"
#include "ClStartStreamCmdV2.h"
#include "ClStopStreamCmdV2.h"
#include "ClTransferHeadV2.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QSize>
#include <QtEndian>

namespace {
// Each chunk read uses a 256 KiB buffer. Subtracting the 262,120 picture bytes leaves 24 bytes for
// the chunk head.
constexpr int kChunkBuffer = 0x40000;
constexpr int kChunkAskLimit = kChunkBuffer - ClTransferHeadV2::kChunkHead; // 262120 picture bytes
constexpr int kStreamBuffer = 0x10000;
constexpr int kDefaultQuality = 80;
// Caps the space reserved up front from a size the camera announces.
constexpr qint32 kReserveLimit = 4 * 1024 * 1024;
} // namespace

int ClPresenterQ27::pictureQuality(const QVariant& parameter)
{
    // A two-item list gives the area and the quality. {"2","90"} sets rectId to 2 and asks for
    // quality 90. An area outside 1 to 3, such as "5", falls back to 1. A list of any other length
    // returns 80 and leaves rectId as it is.
    if (parameter.userType() == QMetaType::QStringList) {
        const QStringList list = parameter.toStringList();
        if (list.size() != 2)
            return kDefaultQuality;
        const int area = list.at(0).toInt(nullptr, 10);
        rectId = (area >= 1 && area <= 3) ? area : 1;
        return list.at(1).toInt(nullptr, 10);
    }
    // Any other parameter keeps the current area, treats 0 as unset and turns it into 1, and asks
    // for quality 80.
    if (rectId == 0)
        rectId = 1;
    return kDefaultQuality;
}

int ClPresenterQ27::getPicture(QVariant& parameter)
{
    const int quality = pictureQuality(parameter);
    ClPictCmd request(rectId);
    request.param0 = static_cast<quint32>(quality);
    ClPictCmd reply(rectId);
    const int rc = askPicture(request, reply, parameter);
    // A reply that carries data returns either the exchange error or the result of decoding the
    // JPEG.
    if (reply.length != 0)
        return rc != 0 ? rc : takeJpeg(reply.payload, parameter);
    // No picture (the parameter is cleared): the reply says why.
    if (reply.code != 0)
        return reply.param1 == 0xFFFF ? UsbResult::PictureFailed : UsbResult::NoPicture;
    return reply.param1 == 4 ? UsbResult::RetriesExhausted : UsbResult::NoPicture;
}

int ClPresenterQ27::getPictureV2(QVariant& parameter)
{
    const int quality = pictureQuality(parameter);
    ClPictCmdV2 request(rectId);
    request.setParam1(static_cast<unsigned int>(quality));
    ClPictCmdV2 reply(rectId);
    const int rc = askPicture(request, reply, parameter);
    return rc != 0 ? rc : takeJpeg(reply.payload, parameter);
}

int ClPresenterQ27::resPictureV2(eENDPOINT* role, QVariant& size)
{
    // Cleared first, so that a failed read leaves no stale head for placeRecord.
    lastHead.clear();
    const int rc = resCommand(role, size);
    if (rc < 0)
        return UsbResult::Failure;
    if (size.userType() != QMetaType::QByteArray) {
        // A reply that is not a byte array gives an empty result list and 0, meaning no picture.
        size = QVariantList{QSize(0, 0), QByteArray()};
        return 0;
    }
    // Fields the reply does not reach read 0.
    QByteArray reply = size.toByteArray();
    lastHead = reply;
    // The reply is padded to 28 bytes, so the transfer id at offset 16 and the picture total at
    // offset 24 read 0 when the reply is short.
    reply.append(QByteArray(qMax(0, 28 - reply.size()), '\0'));
    const auto* p = reinterpret_cast<const uchar*>(reply.constData());
    transferId = qFromLittleEndian<quint32>(p + 16);
    const qint32 total = qFromLittleEndian<qint32>(p + 24);
    size = QVariantList{QSize(0, 0), QByteArray()};
    // A total of zero or below is returned as it stands, with the empty result list.
    if (total <= 0)
        return total;
    if (total > ClTransferHeadV2::kMaxData)
        return UsbResult::FormatError;

    ClPictCmdV2 next;
    // The continuation block carries the transfer id from this reply; readChunks sends it again
    // before each chunk.
    next.type = 0x18;
    next.setParam0(transferId);
    const QByteArray continuation = next.compactForm();
    // The total is the camera's word: reserve no more than a usual picture up front.
    QByteArray picture = pictureBuffers.take(qMin(total, kReserveLimit));
    const int read = readChunks(role, continuation, total, &picture);
    // The buffer is handed back whether or not the chunks were read.
    pictureBuffers.keep(picture);
    if (read < 0)
        return read;
    size = QVariantList{QSize(0, 0), picture};
    return total;
}

int ClPresenterQ27::readChunks(eENDPOINT* role, const QByteArray& continuation, qint64 total, QByteArray* picture)
{
    char* buffer = transferSpace(kChunkBuffer);
    qint64 remaining = total;
    while (remaining > 0) {
        QVariant request(continuation);
        // Each chunk is asked for on the picture output pipe, whatever role the caller passed for
        // reading.
        if (reqCommand(pictOutEndpoint.get(), request) < 0)
            return UsbResult::Failure;
        // When the rest fits in one buffer, exactly the rest plus the head is asked for; otherwise
        // a full buffer. Examples: 100,000 bytes left asks for 100,024, and 500,000 left asks for
        // 262,144.
        const int asked =
            remaining <= kChunkAskLimit ? static_cast<int>(remaining) + ClTransferHeadV2::kChunkHead : kChunkBuffer;
        const int got = transferWithRetries(role, false, buffer, static_cast<unsigned int>(asked));
        if (got < 0)
            return got;
        ClTransferHeadV2 head;
        if (!ClTransferHeadV2::parseChunk(buffer, got, asked, &head))
            return UsbResult::FormatError;
        // A chunk without picture bytes that does not end the picture would never end it.
        if (head.dataSize() == 0 && !head.isLast())
            return UsbResult::FormatError;
        // Only bytes up to the transfer size count. Picture bytes begin at dataOffset, and
        // readRest fetches whatever the first read did not bring.
        const qint64 have = qMin<qint64>(got, head.transferSize());
        picture->append(buffer + head.dataOffset(), static_cast<int>(have - head.dataOffset()));
        const int rest = readRest(role, head.transferSize(), kChunkBuffer, buffer, picture, have);
        if (rest < 0)
            return rest;
        // The count drops by the data size of this chunk; a chunk marked last ends the loop even
        // if bytes remain.
        remaining -= head.dataSize();
        if (head.isLast())
            break;
    }
    return 0;
}

int ClPresenterQ27::resStreamV2(eENDPOINT* role, QVariant& size)
{
    lastHead.clear();
    lastWasCommandReply = false;
    // Each stream transfer is read with a single 64 KiB request first.
    char* buffer = transferSpace(kStreamBuffer);
    const int got = transferWithRetries(role, false, buffer, kStreamBuffer);
    if (got < 0)
        return got;
    ClTransferHeadV2 head;
    if (!ClTransferHeadV2::parseStream(buffer, got, &head))
        return UsbResult::FormatError;
    transferId = head.transferId;
    // The stream head is kept whole for placeRecord, whichever kind of transfer this is.
    lastHead = QByteArray(buffer, ClTransferHeadV2::kStreamHead);
    // A command reply arrived instead of a frame. The result holds param1 and the reply image, and
    // lastWasCommandReply keeps it out of the payload in readStreamRecord.
    if (head.commandReply) {
        lastWasCommandReply = true;
        const ClStartStreamCmdV2 image(buffer, got);
        size = QVariantList{QSize(static_cast<int>(head.param1), 0), image.compactForm()};
        return static_cast<int>(head.transferSize());
    }
    // As with picture chunks, frame bytes start at dataOffset, and readRest reads the rest up to
    // the transfer size.
    const qint64 have = qMin<qint64>(got, head.transferSize());
    QByteArray frame = pictureBuffers.take(static_cast<int>(qMin<qint64>(head.dataSize(), kReserveLimit)));
    frame.append(buffer + head.dataOffset(), static_cast<int>(have - head.dataOffset()));
    const int rest = readRest(role, head.transferSize(), kStreamBuffer, buffer, &frame, have);
    pictureBuffers.keep(frame);
    if (rest < 0)
        return rest;
    size = QVariantList{QSize(static_cast<int>(head.param1), 0), frame};
    // A frame returns its data size, while a command reply returns the whole transfer size.
    return static_cast<int>(head.dataSize());
}

int ClPresenterQ27::startStreamCmdV2()
{
    // The stream is opened on this device, so the block goes out through writeData, routed by
    // currentCommand.
    QDataStream stream(this);
    stream << ClStartStreamCmdV2(rectId);
    return stream.status() == QDataStream::WriteFailed ? UsbResult::PictureFailed : 0;
}

int ClPresenterQ27::getStreamV2(QVariant& parameter)
{
    int value = 0;
    if (rectIdFrom(parameter, &value))
        rectId = (value >= 1 && value <= 3) ? value : 1;
    else if (rectId == 0)
        rectId = 1;
    QDataStream stream(this);
    ClStartStreamCmdV2 reply(rectId);
    stream >> reply;
    const int rc = pictureReplyStatus(stream.status() == QDataStream::Ok, reply.length, parameter);
    if (rc != 0)
        return rc;
    const QByteArray& data = reply.payload;
    // Only data that starts with the JPEG start-of-image marker updates the width and height, and
    // such data fails with FormatError if its header does not parse. Other data is passed on with
    // only its byte count recorded.
    if (data.size() >= 2 && uchar(data.at(0)) == 0xFF && uchar(data.at(1)) == 0xD8) {
        QSize size;
        if (!analyJpegHeader(data, size))
            return UsbResult::FormatError;
        pictureHeight = static_cast<quint16>(size.height());
        pictureWidth = static_cast<quint16>(size.width());
    }
    pictureBytes = data.size();
    parameter = data;
    return 0;
}

int ClPresenterQ27::stopStreamCmdV2()
{
    ClStopStreamCmdV2 request;
    // The stop names the transfer id left by the last stream or picture reply.
    request.setParam0(transferId);
    request.type |= 0x08;
    QDataStream stream(this);
    stream << request;
    if (stream.status() == QDataStream::WriteFailed)
        return UsbResult::CommandFailed;
    // Frames still in flight are read and dropped until the acknowledgement; a camera that never sends it, or
    // is gone, cannot hold the caller (and the command mutex) for longer than the bounds.
    QElapsedTimer clock;
    clock.start();
    // Each pass reads one block. A read error ends the stop at once, and running out of reads or
    // of time gives CommandFailed as well.
    for (int reads = 0; reads < kStopMaxReads && clock.elapsed() < kStopMaxMs; ++reads) {
        ClStopStreamCmdV2 reply;
        stream >> reply;
        if (stream.status() != QDataStream::Ok)
            return UsbResult::CommandFailed;
        // Only a block whose length equals kCommandReply counts as the acknowledgement; any other
        // block is a frame still in flight and is dropped.
        if (reply.length == ClTransferHeadV2::kCommandReply)
            return 0;
    }
    return UsbResult::CommandFailed;
}
