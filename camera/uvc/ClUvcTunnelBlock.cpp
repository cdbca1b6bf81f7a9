/*
 * Builds the fixed-size request block of a text and takes the text back out of a reply block, with
 * no camera requests of its own.
 */
#include "ClUvcTunnelBlock.h"

QByteArray ClUvcTunnelBlock::requestBlock(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > MAX_TEXT)
        return QByteArray();
    QByteArray block(REQUEST_SIZE, '\0');
    // Byte 1 holds the length as one byte, which MAX_TEXT of 254 keeps in range; bytes past the
    // text stay zero.
    block[1] = static_cast<char>(utf8.size());
    block.replace(2, utf8.size(), utf8);
    return block;
}

QString ClUvcTunnelBlock::replyText(const QByteArray& block)
{
    if (block.size() <= 2)
        return QString();
    const char* begin = block.constData() + 2;
    const int room = block.size() - 2;
    int n = 0;
    while (n < room && begin[n] != '\0')
        ++n;
    return QString::fromUtf8(begin, n);
}
