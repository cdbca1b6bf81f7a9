/*
 * Defines the version 1 control blocks. Each class only fixes a code and casts its int argument to
 * unsigned for param0, so -1 arrives as 0xFFFFFFFF. Auto focus takes no argument and sends param0
 * 0.
 */
#ifndef CLCAMERACMDS_H
#define CLCAMERACMDS_H

#include "ClUsbCmd.h"

// The version 1 camera-control blocks: each fixes the command code and carries its argument in param0.

class ClZoomCmd : public ClUsbCmd
{
public:
    explicit ClZoomCmd(int value) : ClUsbCmd(0x00E0, static_cast<unsigned int>(value)) {}
};

class ClAutoFocusCmd : public ClUsbCmd
{
public:
    // This is the only block here without an argument; param0 is always 0.
    ClAutoFocusCmd() : ClUsbCmd(0x00E1, 0) {}
};

class ClIrisCmd : public ClUsbCmd
{
public:
    explicit ClIrisCmd(int value) : ClUsbCmd(0x00E2, static_cast<unsigned int>(value)) {}
};

class ClFocusCmd : public ClUsbCmd
{
public:
    explicit ClFocusCmd(int value) : ClUsbCmd(0x00EA, static_cast<unsigned int>(value)) {}
};

class ClRotationCmd : public ClUsbCmd
{
public:
    explicit ClRotationCmd(int value) : ClUsbCmd(0x00EB, static_cast<unsigned int>(value)) {}
};

class ClPosiNegaCmd : public ClUsbCmd
{
public:
    explicit ClPosiNegaCmd(int value) : ClUsbCmd(0x00EC, static_cast<unsigned int>(value)) {}
};

class ClColorBWCmd : public ClUsbCmd
{
public:
    explicit ClColorBWCmd(int value) : ClUsbCmd(0x00ED, static_cast<unsigned int>(value)) {}
};

class ClSlowShutterCmd : public ClUsbCmd
{
public:
    explicit ClSlowShutterCmd(int value) : ClUsbCmd(0x00EE, static_cast<unsigned int>(value)) {}
};

class ClImageModeCmd : public ClUsbCmd
{
public:
    explicit ClImageModeCmd(int value) : ClUsbCmd(0x00EF, static_cast<unsigned int>(value)) {}
};

class ClMicroscopeModeCmd : public ClUsbCmd
{
public:
    explicit ClMicroscopeModeCmd(int value) : ClUsbCmd(0x00F0, static_cast<unsigned int>(value)) {}
};

#endif // CLCAMERACMDS_H
