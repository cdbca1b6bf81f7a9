#ifndef CLSTARTSTREAMCMDV2_H
#define CLSTARTSTREAMCMDV2_H

#include "ClDataCmdV2.h"

// Stream start request (code 0x4A0A, parameter 2 = 10; the int, an area id, is not sent), and the block stream
// frames are read into: its reader brings the frame data in payload and parameter 1 from the reply.
class ClStartStreamCmdV2 : public ClDataCmdV2
{
public:
    static constexpr quint16 kCode = 0x4A0A;

    ClStartStreamCmdV2();
    explicit ClStartStreamCmdV2(int area);
    ClStartStreamCmdV2(const char* data, int count);

protected:
    void takeReplyFields(const ClReplyV2& reply) override;
};

#endif // CLSTARTSTREAMCMDV2_H
