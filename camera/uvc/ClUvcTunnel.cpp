/*
 * Packs a text into the request block and sends it with a status read, and reads back the status
 * and reply blocks to take the camera's text out of the reply; every transfer goes through the
 * control's extension-unit requests on UNIT.
 */
#include "ClUvcTunnel.h"

#include "UVCCameraControl.h"
#include "UvcSystemLog.h"

QByteArray ClUvcTunnel::requestBlock(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > MAX_TEXT)
        return QByteArray();
    // Byte 1 can hold the length because MAX_TEXT is below 256, and 2 + 254 bytes fill the
    // 256-byte block exactly.
    QByteArray block(REQUEST_SIZE, '\0');
    block[1] = static_cast<char>(utf8.size());
    block.replace(2, utf8.size(), utf8);
    return block;
}

QString ClUvcTunnel::replyText(const QByteArray& block)
{
    if (block.size() <= 2)
        return QString();
    const char* begin = block.constData() + 2;
    const int room = block.size() - 2;
    int n = 0;
    // Stops at the first zero byte or at the block's end, so a reply that fills every byte needs
    // no terminator; "ab" followed by zeros gives "ab".
    while (n < room && begin[n] != '\0')
        ++n;
    return QString::fromUtf8(begin, n);
}

bool ClUvcTunnel::send(UVCCameraControl& control, const QString& text)
{
    const QByteArray block = requestBlock(text);
    if (block.isEmpty()) {
        UvcSystemLog::write(QStringLiteral("CameraControl requestExtension: text of %1 bytes is longer than %2")
                                .arg(text.toUtf8().size())
                                .arg(MAX_TEXT));
        return false;
    }
    if (!control.setDataXu(reinterpret_cast<const uint8_t*>(block.constData()), REQUEST_SIZE, SELECTOR_REQUEST, UNIT)) {
        UvcSystemLog::write(QStringLiteral("CameraControl requestExtension: failure"));
        return false;
    }
    // Only whether the status read succeeds is returned; the bytes it reads are dropped.
    uint8_t status[STATUS_SIZE] = {};
    return control.getDataForXu(status, STATUS_SIZE, SELECTOR_STATUS, UNIT);
}

bool ClUvcTunnel::fetch(UVCCameraControl& control, QString& text)
{
    uint8_t status[STATUS_SIZE] = {};
    // The result of this read is ignored, so a failing status read does not stop the reply read.
    control.getDataForXu(status, STATUS_SIZE, SELECTOR_STATUS, UNIT);
    QByteArray reply(REPLY_SIZE, '\0');
    if (!control.getDataForXu(reinterpret_cast<uint8_t*>(reply.data()), REPLY_SIZE, SELECTOR_REPLY, UNIT)) {
        UvcSystemLog::write(QStringLiteral("CameraControl resultExtension: failure"));
        return false;
    }
    text = replyText(reply);
    return true;
}
