/*
 * Builds the stream start request, with the int constructor setting parameter 2 to 10, and takes
 * reply parameter 1 back.
 */
#include "ClStartStreamCmdV2.h"

#include "ClReplyV2.h"

ClStartStreamCmdV2::ClStartStreamCmdV2() : ClDataCmdV2(kCode) {}

ClStartStreamCmdV2::ClStartStreamCmdV2(int) : ClDataCmdV2(kCode)
{
    setParam2(10);
}

ClStartStreamCmdV2::ClStartStreamCmdV2(const char* data, int count) : ClDataCmdV2(data, count) {}

void ClStartStreamCmdV2::takeReplyFields(const ClReplyV2& reply)
{
    setParam1(reply.param(1));
}
