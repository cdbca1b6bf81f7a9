#ifndef CLPICTCMDV2_H
#define CLPICTCMDV2_H

#include "ClDataCmdV2.h"

// Still picture request (code 0x4A08). Built with an int it asks for a picture (parameter 0 = 100; the int, an
// area id, is not sent); its reader brings the picture bytes in payload, and code and parameter 2 from the reply.
class ClPictCmdV2 : public ClDataCmdV2
{
public:
    static constexpr quint16 kCode = 0x4A08;

    ClPictCmdV2();
    explicit ClPictCmdV2(int area);
    ClPictCmdV2(const char* data, int count);

protected:
    void takeReplyFields(const ClReplyV2& reply) override;
};

#endif // CLPICTCMDV2_H
