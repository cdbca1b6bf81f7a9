#ifndef CLUVCTUNNEL_H
#define CLUVCTUNNEL_H

#include <QByteArray>
#include <QString>

class UVCCameraControl;

// JSON texts to and from the camera through extension unit 3, in fixed-size blocks.
//  request (SET_CUR, selector 2, 256 bytes): byte 0 zero, byte 1 the text's length n, bytes 2.. the UTF-8 text,
//            the rest zero;
//  status  (GET_CUR, selector 4, 64 bytes): not examined;
//  reply   (GET_CUR, selector 3, 256 bytes): bytes 2.. UTF-8 text up to the first zero byte or the block's end.
class ClUvcTunnel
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

    // Writes the request block of a text and reads the status block; false (and a system log line) when the
    // text is longer than MAX_TEXT bytes or a request fails.
    static bool send(UVCCameraControl& control, const QString& text);
    // Reads the status block (its result does not matter) and the reply block; on success *text becomes the
    // reply, otherwise it is left as it was.
    static bool fetch(UVCCameraControl& control, QString& text);

    // The request block of a text; an empty array when the UTF-8 text is longer than MAX_TEXT bytes.
    static QByteArray requestBlock(const QString& text);
    // The reply text of a block of any size.
    static QString replyText(const QByteArray& block);
};

#endif // CLUVCTUNNEL_H
