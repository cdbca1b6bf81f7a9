#ifndef CLUVCTUNNELBLOCK_H
#define CLUVCTUNNELBLOCK_H

#include <QByteArray>
#include <QString>

// The blocks that carry JSON texts through extension unit 3.
//  request (SET_CUR, selector 2, 256 bytes): byte 0 zero, byte 1 the text's length n, bytes 2.. the UTF-8 text,
//            the rest zero;
//  status  (GET_CUR, selector 4, 64 bytes): not examined;
//  reply   (GET_CUR, selector 3, 256 bytes): bytes 2.. UTF-8 text up to the first zero byte or the block's end.
class ClUvcTunnelBlock
{
public:
    static constexpr int UNIT = 3;
    static constexpr int SELECTOR_REQUEST = 2;
    static constexpr int SELECTOR_REPLY = 3;
    static constexpr int SELECTOR_STATUS = 4;
    static constexpr int REQUEST_SIZE = 256;
    static constexpr int REPLY_SIZE = 256;
    static constexpr int STATUS_SIZE = 64;
    static constexpr int MAX_TEXT = 254;

    // The request block of a text; an empty array when the UTF-8 text is longer than MAX_TEXT bytes.
    static QByteArray requestBlock(const QString& text);
    // The reply text of a block of any size.
    static QString replyText(const QByteArray& block);
};

#endif // CLUVCTUNNELBLOCK_H
