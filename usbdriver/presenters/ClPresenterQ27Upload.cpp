// File uploads of the Q-27 presenter: image and firmware announcements, data chunks and progress polls.
#include "ClPresenterQ27.h"

#include "ClCmdV2Catalogue.h"
#include "ClUpFwFileCmdV2.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
// Width of the long-name field at the end of the image announcement; shorter names are padded with
// zero bytes to fill it.
constexpr int kNameField = 256;
// Bytes before each chunk: the first four hold the transfer id, little-endian, and the other
// twenty stay zero.
constexpr int kChunkPrefix = 24;

// Writes the value as an 8-byte little-endian field with zero upper bytes; e.g. 0x12345678 gives
// 78 56 34 12 00 00 00 00.
void appendLe64(QByteArray* out, quint32 value)
{
    uchar b[8] = {};
    qToLittleEndian<quint32>(value, b);
    out->append(reinterpret_cast<const char*>(b), 8);
}

void appendBe32(QByteArray* out, quint32 value)
{
    uchar b[4];
    qToBigEndian<quint32>(value, b);
    out->append(reinterpret_cast<const char*>(b), 4);
}

// The number made by the leading decimal digits of a text (0 when there are none).
quint32 leadingNumber(const QString& text)
{
    quint64 value = 0;
    for (const QChar c : text) {
        // QChar::isDigit also accepts digits of other scripts, whose code points lie above '9', so
        // only ASCII digits are read.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        value = value * 10 + static_cast<quint64>(c.unicode() - '0');
        // Saturates at the 32-bit maximum; checking after each step is enough, since 0xFFFFFFFF
        // times 10 plus 9 still fits in 64 bits.
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return static_cast<quint32>(value);
}

// A "MMddhhmmss" text loses its leading zero as a number and is at most 1231235959, so it fits in
// 32 bits.
quint32 stamp(const QDateTime& when, const char* pattern)
{
    return leadingNumber(when.toLocalTime().toString(QLatin1String(pattern)));
}
} // namespace

// The last four characters are taken as dot and extension; e.g. "presentation.jpg" gives
// "PRESENT~.JPG", while "a.jpg" gives "A.JPG".
QString ClPresenterQ27::shortName(const QString& fileName)
{
    const QString upper = fileName.toUpper();
    QString stem = upper;
    stem.chop(4);
    if (stem.size() >= 8)
        stem = stem.left(7) + QLatin1Char('~');
    return stem + QLatin1Char('.') + upper.right(3);
}

// Two 8-byte little-endian fields, seven big-endian words, the short name with its length, a zero
// word, and the long name with its length and padding; with the 13-byte "PRESENT~.JPG" plus NUL
// the block is 325 bytes.
QByteArray ClPresenterQ27::imageFileInfoBlock(const QString& path, quint32 target)
{
    const QFileInfo info(path);
    const auto size = static_cast<quint64>(info.size());
    QByteArray block;
    appendLe64(&block, target);
    appendLe64(&block, static_cast<quint32>(size));
    appendBe32(&block, stamp(info.birthTime(), "MMddhhmmss"));
    appendBe32(&block, stamp(info.lastRead(), "yyyy"));
    appendBe32(&block, stamp(info.lastRead(), "MMddhhmmss"));
    appendBe32(&block, stamp(info.lastModified(), "yyyy"));
    appendBe32(&block, stamp(info.lastModified(), "MMddhhmmss"));
    appendBe32(&block, static_cast<quint32>(size >> 32));
    appendBe32(&block, static_cast<quint32>(size));
    // The terminating NUL is counted in the length word.
    const QByteArray shortBytes = shortName(info.fileName()).toLatin1() + '\0';
    appendBe32(&block, static_cast<quint32>(shortBytes.size()));
    block += shortBytes;
    appendBe32(&block, 0);
    // The name field holds at most 256 bytes; its count is in bytes of UTF-8.
    const QByteArray name = info.fileName().toUtf8().left(kNameField);
    appendBe32(&block, static_cast<quint32>(name.size()));
    block += name;
    block += QByteArray(kNameField - name.size(), '\0');
    return block;
}

// uploadKind is cleared first and set to 700 only once the camera replies, so a failure leaves no
// announced upload; a missing target entry reads as 0.
int ClPresenterQ27::sendImgFileInfoCmdV2(QVariant& parameter)
{
    uploadKind = 0;
    const QStringList list = parameter.toStringList();
    const QString path = list.value(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return UsbResult::CommandFailed;
    const qint64 size = file.size();
    file.close();
    QByteArray block = imageFileInfoBlock(path, list.value(1).toUInt(nullptr, 10));
    ClUpImgFileCmdV2 request;
    request.setParam(block);
    ClUsbCmdV2 reply;
    if (exchange(request, reply) != 0)
        return UsbResult::CommandFailed;
    // The transfer id goes into the prefix of every chunk sendChunk sends.
    transferId = reply.getParam0();
    uploadPath = path;
    uploadSize = static_cast<int>(size);
    uploadKind = 700;
    return 0;
}

int ClPresenterQ27::sendFwFileInfoCmdV2(QVariant& parameter)
{
    const QStringList list = parameter.toStringList();
    // The list is checked before uploadKind is cleared, so a wrong list leaves the kind as it was.
    if (list.size() != 2)
        return UsbResult::CommandFailed;
    uploadKind = 0;
    QFile file(list.at(0));
    if (!file.open(QIODevice::ReadOnly))
        return UsbResult::CommandFailed;
    const qint64 size = file.size();
    file.close();
    ClUpFwFileCmdV2 request;
    request.setParam0(static_cast<quint32>(size));
    request.setParam1(list.at(1).toUInt(nullptr, 10));
    ClUpFwFileCmdV2 reply;
    if (exchange(request, reply) != 0)
        return UsbResult::CommandFailed;
    transferId = reply.getParam0();
    uploadPath = list.at(0);
    uploadSize = static_cast<int>(size);
    uploadKind = 701;
    return 0;
}

int ClPresenterQ27::uploadFileCmdV2(QVariant& parameter)
{
    // Anything but a byte array returns 0 without sending anything; an empty array polls progress.
    if (parameter.userType() != QMetaType::QByteArray)
        return 0;
    const QByteArray chunk = parameter.toByteArray();
    return chunk.isEmpty() ? pollProgress() : sendChunk(chunk);
}

int ClPresenterQ27::sendChunk(const QByteArray& chunk)
{
    const qint64 k = chunk.size();
    QByteArray block(kChunkPrefix, '\0');
    qToLittleEndian<quint32>(transferId, reinterpret_cast<uchar*>(block.data()));
    block += chunk;
    ClUpFwFileCmdV2 request;
    request.setParam(block);
    // With 1000 bytes, a 600-byte chunk goes as 0x18 and the next 400-byte one as 0x1C.
    request.type = (static_cast<qint64>(uploadSize) - uploadSent > k) ? 0x18 : 0x1C;
    ClUpFwFileCmdV2 reply;
    if (exchange(request, reply) != 0) {
        emit sigFwUpdateProgress(0, -1);
        return UsbResult::CommandFailed;
    }
    uploadSent += static_cast<int>(k);
    uploadPercent = uploadSize > 0 ? static_cast<int>(qBound<qint64>(0, 100LL * uploadSent / uploadSize, 100)) : 0;
    // Counted after this chunk: with 1000 bytes in 300-byte chunks the state is 1 after 300 and
    // 600 bytes and 0 from 900 on.
    uploadState = (static_cast<qint64>(uploadSize) - uploadSent > k) ? 1 : 0;
    emit sigFwUpdateProgress(uploadPercent, uploadState);
    uploadKind = 0;
    return 0;
}

int ClPresenterQ27::pollProgress()
{
    QDataStream stream(this);
    ClUpFwFileCmdV2 reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok) {
        emit sigFwUpdateProgress(0, -1);
        return UsbResult::CommandFailed;
    }
    // E.g. done 250 of total 1000 gives 25; a zero on either side gives 0.
    uploadPercent = (reply.total > 0 && reply.done > 0) ? reply.done * 100 / reply.total : 0;
    uploadState = static_cast<qint32>(reply.state);
    emit sigFwUpdateProgress(uploadPercent, uploadState);
    // A negative state fails and a positive one ends the upload; a state of 0 resets the counters
    // and returns 1 with state 1.
    if (uploadState < 0)
        return UsbResult::CommandFailed;
    if (uploadState > 0) {
        uploadKind = 0;
        return 0;
    }
    uploadSent = 0;
    uploadPercent = 0;
    uploadState = 1;
    return 1;
}
