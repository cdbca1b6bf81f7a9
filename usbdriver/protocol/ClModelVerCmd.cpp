/*
 * Builds a version request whose param0 is the part, 0 by default. version changes only after a
 * successful read.
 */
#include "ClModelVerCmd.h"

ClModelVerCmd::ClModelVerCmd() : ClUsbCmd(kCode, 0) {}

ClModelVerCmd::ClModelVerCmd(int part) : ClUsbCmd(kCode, static_cast<unsigned int>(part)) {}

QDataStream& operator>>(QDataStream& stream, ClModelVerCmd& cmd)
{
    QString text;
    if (ClUsbCmd::readText(stream, cmd, &text))
        cmd.version = text;
    return stream;
}
