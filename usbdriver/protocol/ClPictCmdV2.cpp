/*
 * Builds the still picture request and, on a reply, takes the reply's code and parameter 2 into
 * the command.
 */
#include "ClPictCmdV2.h"

#include "ClReplyV2.h"

ClPictCmdV2::ClPictCmdV2() : ClDataCmdV2(kCode) {}

ClPictCmdV2::ClPictCmdV2(int) : ClDataCmdV2(kCode)
{
    setParam0(100);
}

ClPictCmdV2::ClPictCmdV2(const char* data, int count) : ClDataCmdV2(data, count) {}

void ClPictCmdV2::takeReplyFields(const ClReplyV2& reply)
{
    code = reply.code();
    setParam2(reply.param(2));
}
