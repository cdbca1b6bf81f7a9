/*
 * Builds the version 1 model-name request with param0 0. name changes only when the text is read.
 */
#include "ClModelNameCmd.h"

#include "stReadDescriptor.h"

ClModelNameCmd::ClModelNameCmd() : ClUsbCmd(kCode, 0) {}

QDataStream& operator>>(QDataStream& stream, ClModelNameCmd& cmd)
{
    QString text;
    if (ClUsbCmd::readText(stream, cmd, &text))
        cmd.name = text;
    return stream;
}
