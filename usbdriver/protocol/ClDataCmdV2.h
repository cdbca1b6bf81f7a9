#ifndef CLDATACMDV2_H
#define CLDATACMDV2_H

#include "ClUsbCmdV2.h"

class ClReplyV2;

// A version 2 request whose reply brings bulk data (a still picture, a stream frame) in payload. Each request
// fixes its code and takes from the reply what it carries besides the data.
class ClDataCmdV2 : public ClUsbCmdV2
{
public:
    QByteArray payload;

protected:
    explicit ClDataCmdV2(quint16 requestCode);
    // The 8-byte header from raw bytes, as ClUsbCmdV2 takes it.
    ClDataCmdV2(const char* data, int count);

    // What the reply carries besides the data, taken once the reply is in.
    virtual void takeReplyFields(const ClReplyV2& reply) = 0;

    friend QDataStream& operator>>(QDataStream& stream, ClDataCmdV2& cmd);
};

// Reply reader: the data goes to payload; no reply fails the stream; a count of 0 makes length 0 (nothing
// came); then the request's own fields.
QDataStream& operator>>(QDataStream& stream, ClDataCmdV2& cmd);

#endif // CLDATACMDV2_H
